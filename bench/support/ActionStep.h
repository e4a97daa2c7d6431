#pragma once

#include "Measure.h"

class QWidget;

// A window's toolbar action as a repeatable step: before each run the
// window is put back with another action, untimed; an action with none
// before it is a switch (show all) and is turned back after each run.
Measure::Step actionStep(QWidget *window, const char *action, const char *before = nullptr);
// the same with its statements raw and the same page in the bare view
void measureQuick(const char *operation, QWidget *window, const char *action, const char *before,
                  RawConnection &raw, BareView &view);
