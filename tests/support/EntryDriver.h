#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QTableWidget;
class ScriptedInteraction;

// An entry window driven as its operator does, through its object names:
// lines added with its add button and typed cell by cell, saved with its
// save button.
class EntryDriver
{
public:
    EntryDriver(QMainWindow &window, const QString &table, const QString &addButton,
                const QString &saveButton);

    template <typename T>
    T *child(const QString &name) const
    {
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

    QTableWidget *table() const;
    // Leaves one choice unmade: "blank status" empties statusBox, as "新开一单"
    // does; a box's name puts that box back on "请选择---"; "" leaves all made.
    void unchoose(const QString &choice, const QString &statusBox) const;
    void typeLine(const QStringList &cells) const;
    // lines written "id|name|quantity|price"
    void typeLines(const QStringList &lines) const;
    void save() const;
    // Double-clicks a cell as the mouse does; the first goods picker that
    // comes up takes its row pickerRow and "确定", any further one is
    // rejected. Returns how many pickers came up.
    int pickGoods(int row, int column, int pickerRow) const;

    // Statements run straight on the connection, ";;" apart: a test's fixture.
    static void run(const QString &statements);
    // A fixture that lets every statement of a save pass and its COMMIT fail:
    // inserting a header breaks a deferred foreign key.
    static QString failingCommit(const QString &headerTable);

    // A refused save's boxes, in order: all warnings, the window's own with
    // the window as parent, DbHelper's for a failed statement ("警告！")
    // without; what the user is told is in the last of them.
    void expectRefusal(const ScriptedInteraction &interaction, const QStringList &titles,
                       const QString &told) const;
    // A save step that failed in DbHelper::execute: the window's box after
    // DbHelper's own tells the same reason, never an empty text.
    static void expectSameReason(const ScriptedInteraction &interaction);
    // A refused save left state() as it was before: read while a fixture's own
    // transaction ("BEGIN") is open, where it would hide rows left behind, and
    // again once that transaction has ended.
    static void expectUnchanged(const QString &fixture,
                                const std::function<QList<QVariant>()> &state,
                                const QList<QVariant> &before);

private:
    QMainWindow &window;
    const QString tableName;
    const QString addButton;
    const QString saveButton;
};
