#pragma once

// What the fuzz targets set up once, at start.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <memory>

// The Qt application object, under the offscreen platform; libFuzzer keeps
// the program's own arguments.
template <class Application>
std::unique_ptr<Application> MakeFuzzApplication(char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* args[] = {(*argv)[0], nullptr};
    return std::make_unique<Application>(argc, args);
}

// A map folder holding the map a new scenario names (NewEqualFour.map): a
// small 32 x 32 map with one block and two start points.
inline QString MakeScenarioMapFolder(const QString& parent) {
    static const char kMap[] =
        "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n  -1  -1  -1\r\n\r\n"
        "STARTPOINTS\r\n   1   2\r\n   5   1\r\n  -1  -1\r\n\r\n' fuzz\r\n";
    const QString folder = parent + QStringLiteral("/maps");
    QDir().mkpath(folder);
    QFile map(folder + QStringLiteral("/NewEqualFour.map"));
    if (!map.open(QIODevice::WriteOnly) || map.write(kMap) != qint64(sizeof kMap - 1)) std::abort();
    return folder;
}
