#pragma once

#include "Measure.h"

#include <QWidget>

#include <functional>

// A window's toolbar action as a repeatable step: before each run the
// window is put back with another action, untimed; an action with none
// before it is a switch (show all) and is turned back after each run.
Measure::Step actionStep(QWidget *window, const char *action, const char *before = nullptr);
// the same with its statements raw and the same page in the bare view
void measureQuick(const char *operation, QWidget *window, const char *action, const char *before,
                  RawConnection &raw, BareView &view);

// opening a window as a click in the main window does, shown at the desk's
// size; it is closed again after each run
template <typename Window>
Measure::Step openingStep(Window *&window, const std::function<Window *()> &create)
{
    return {[&window, create] {
                window = create();
                Measure::showWindow(window);
            },
            [] {},
            [&window] {
                delete window;
                window = nullptr;
            }};
}

// a step beside its statements raw and its widest result in the bare view
void measureWithFloor(const char *operation, const Measure::Step &step, RawConnection &raw,
                      BareView &view);
