#pragma once

// Where the map window's scroll bars go, worked out from the picture and the
// map area as the window has always done it: a bar shows only when the
// picture overflows by 60 twips (4 pixels) or more, a needed bar takes room
// from the other direction, and scroll values count pixels.
struct ScrollLayout {
    struct Axis {
        bool visible = false;
        // Largest scroll value, in pixels.
        int maximum = 0;
        // New large change in pixels; -1 leaves the bar's own.
        int largeChange = -1;
        // Length of the bar: the whole edge, or up to the other bar.
        double lengthTwips = 0;
    };

    Axis vertical;
    Axis horizontal;

    // All sizes in twips: the picture, the map area's inside and the bars'
    // thickness.
    static ScrollLayout For(double pictureW, double pictureH, double areaW, double areaH,
                            double vBarWidth, double hBarHeight, int twipsPerPixelX,
                            int twipsPerPixelY);
};
