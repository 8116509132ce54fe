#pragma once

#include <QString>
#include <memory>

#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

// A map over the small test catalogue with a scripted prompt.
struct MapFixture {
    explicit MapFixture(int side = 32) : MapFixture(TestCatalogue::Standard(), side) {}
    MapFixture(BlockInfo catalogue, int side) : map(std::move(catalogue), prompt) {
        if (side > 0) map.ChangeSize(side, side);
        map.SetChanged(false);
    }
    ScriptedPrompt prompt;
    VX_Map map;
};

// The blocks of a map as "x,y,type" words in list order.
inline QString BlockWords(const VX_Map& map) {
    QStringList words;
    map.BlockList().ForEach([&](const Block& b) {
        words << QStringLiteral("%1,%2,%3").arg(b.X).arg(b.Y).arg(b.Block_Type);
    });
    return words.join(QLatin1Char(' '));
}

// The start points of a map as "x,y" words in list order.
inline QString StartWords(const VX_Map& map) {
    QStringList words;
    map.StartPointList().ForEach(
        [&](const Start_Point& s) { words << QStringLiteral("%1,%2").arg(s.X).arg(s.Y); });
    return words.join(QLatin1Char(' '));
}
