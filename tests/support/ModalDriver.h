#pragma once

#include "support/ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts on the next modal dialog of type T as soon as it is shown (its exec()
// is running), then lets the test go on. The destructor fails the test when
// the dialog never came, so an expected dialog cannot be skipped silently; a
// dialog that the action leaves open fails the test through ModalWatch.
template <typename T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T *)> action, int timeoutMs = 5000)
        : action(std::move(action))
        , timeoutMs(timeoutMs)
    {
        ModalWatch::start();
        clock.start();
        poll();
    }

    ~ModalDriver()
    {
        if (!handled)
            QTest::qFail("the expected modal dialog was never shown", __FILE__, __LINE__);
    }

    bool wasHandled() const { return handled; }

private:
    void poll()
    {
        QTimer::singleShot(5, [this, alive = QPointer<QObject>(&guard)] {
            if (!alive || handled)
                return;
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                handled = true;
                const ModalWatch::Claim claim(dialog);
                action(dialog);
                return;
            }
            if (clock.elapsed() < timeoutMs)
                poll();
        });
    }

    QObject guard;
    std::function<void(T *)> action;
    int timeoutMs;
    QElapsedTimer clock;
    bool handled = false;
};
