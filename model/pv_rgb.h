#pragma once
// A row colour as the settings record stores it: red, green and blue, 0 to
// 255 each in a well-formed record. The widgets turn it into a QColor
// (gui/pv_util.h), so that the data layers need no graphics library.

struct PvRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const PvRgb&, const PvRgb&) = default;
};
