#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <vector>

class BlockCanvas;

// One block type of the catalogue as the generator knows it: what the data
// file says about it and how its picture is drawn.
struct BlockDesign {
    int type = 0;
    char classLetter = 0;       // 'S', 'M', 'C', or 0 for none
    int width = 4;              // cells
    int height = 4;             // cells
    std::vector<QPoint> sites;  // cells (column, row) that may hold a start point
    QString name;               // a short name for the catalogue comment
    QString depicts;            // what the picture shows
    QColor ground;              // the colour under everything else
    void (*paint)(BlockCanvas&) = nullptr;
    // Drawn lying (width and height swapped) and turned upright afterwards,
    // so a tall block shares the art of its wide twin.
    bool drawnLying = false;
};
