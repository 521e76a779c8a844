/*
 * Holds the two top-edge position tables as plain aggregates; values bind by position, so their
 * order must match SkarnPresetLayout's members.
 */
#include "SkarnEditorLayout.h"

const SkarnPresetLayout kSkarnPresetLayout = {
    CRect(183, 6, 222, 23), CRect(245, 7, 415, 21), CPoint(224, 6),
    CPoint(418, 6),         CRect(438, 6, 477, 22), CRect(485, 5, 668, 26),
};

const SkarnPresetLayout kSkarnWidePresetLayout = {
    CRect(252, 6, 291, 23), CRect(314, 7, 484, 21), CPoint(293, 6),
    CPoint(487, 6),         CRect(507, 6, 546, 22), CRect(555, 5, 738, 26),
};
