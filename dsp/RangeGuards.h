// Guards for settings that become table positions or must stay in 0..1.
// Settings arrive from host chunks and preset files unchecked, and a
// float-to-int conversion of NaN or of a value beyond int is undefined.
#pragma once

// trunc(v) limited to [0, top]; NaN gives 0.
inline int truncToStep(double v, int top) {
    if (!(v >= 0.0)) return 0;
    if (v >= static_cast<double>(top)) return top;
    return static_cast<int>(v);
}

// v limited to [0, 1]; NaN gives 0.
inline float clampUnit(float v) {
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
