#pragma once

#include "support/PrivateCups.h"
#include "support/ScriptedInteraction.h"
#include "support/ServicePause.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

// A print service that takes the connection and never answers: the window's
// print button comes back at once with a warning instead of freezing it.
// A window that waits on the service is let go after 6 s, to fail on the time.
template <typename Window>
void checkSilentPrintServiceWarns(const char *buttonName)
{
    PrivateCups cups;
    if (!cups.start())
        QSKIP(qPrintable("no private print service here: " + cups.failure()));
    TestDatabase database;
    ScriptedInteraction interaction;
    interaction.printFolder = database.folder();
    Window window(nullptr);
    const ServicePause pause(cups.processId(), 6000);
    QElapsedTimer clock;
    clock.start();
    QPushButton *button = window.template findChild<QPushButton *>(buttonName);
    QVERIFY2(button, buttonName);
    button->click();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, &window, "提示",
                              "打印服务没有响应，现在无法打印！");
    QVERIFY(interaction.prints.isEmpty());
}
