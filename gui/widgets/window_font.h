#pragma once

#include <QFont>

// "MS Sans Serif" at 11 pixels, the font of the windows. Where that face is missing (it is a
// Windows face), the nearest narrow sans-serif stands in, so captions keep their room. On
// Windows the system's face for its windows, at 11 pixels.
QFont WindowFont();
