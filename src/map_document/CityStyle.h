#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The idea a generated city is built on, at the scale of the whole map. Ring:
// one round downtown in a boulevard ring whose sides run on to the edges.
// Cross: two avenues cross through downtown from edge to edge, the middle
// class stretched along them. Twin: two downtowns on a diagonal, joined by an
// avenue through the middle. Satellites: a main downtown with smaller centres
// round it, an avenue out to each. Auto lets the seed choose.
enum class CityStyle { Auto, Ring, Cross, Twin, Satellites };

namespace CityStyleNames {

// The name on the command line: auto, ring, cross, twin, satellites.
QString Name(CityStyle style);
std::optional<CityStyle> Parse(const QString& name);
// Every name, auto first.
QStringList Names();

}  // namespace CityStyleNames
