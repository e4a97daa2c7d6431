/*
 * Turns a window's named toolbar actions into repeatable steps and has Measure report them beside
 * the raw replay and the bare view.
 */
#include "ActionStep.h"

#include "WindowPart.h"

#include <QAction>
#include <QWidget>

namespace {
void trigger(QWidget *window, const char *action)
{
    part<QAction>(window, QLatin1String(action))->trigger();
}
}

Measure::Step actionStep(QWidget *window, const char *action, const char *before)
{
    // The parts are the measured run, what precedes it and what follows it. The lambdas copy only
    // pointers, so the window and both names must outlive the step.
    return {[=] { trigger(window, action); },
            [=] {
                if (before)
                    trigger(window, before);
            },
            [=] {
                if (!before)
                    trigger(window, action);
            }};
}

void measureQuick(const char *operation, QWidget *window, const char *action, const char *before,
                  RawConnection &raw, BareView &view)
{
    measureWithFloor(operation, actionStep(window, action, before), raw, view);
}

void measureWithFloor(const char *operation, const Measure::Step &step, RawConnection &raw,
                      BareView &view)
{
    Measure::reportWithFloor(operation, Measure::compare(step, {Measure::replay(raw),
                                                                Measure::bareViewFloor(raw, view)}));
}
