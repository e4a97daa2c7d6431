/*
 * Declares the main window, whose private slots receive the commands of its buttons and menus. The
 * slots follow Qt's on_object_signal naming and are connected by name in setupUi(), so renaming a
 * form object without its slot breaks the link silently. The private helpers hold the shared work:
 * finding or opening tabs, and checking the operator's rights.
 */
#pragma once

#include <QMainWindow>

class DbHelper;
class Login;
class QPushButton;

namespace Ui {
class MainWindow;
}

// The shell of the program: left panel, menus, toolbar, tab area, status bar.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void addFormTab(const QString &caption, QWidget *window);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_gysgl_Btn_clicked();
    void on_gysgl_action_triggered();
    void on_khgl_Btn_clicked();
    void on_khgl_action_triggered();
    void on_spkgl_Btn_clicked();
    void on_spda_action_triggered();

    void on_cgcx_Btn_clicked();
    void on_cgdcx_action_triggered();

    void on_cgthcx_Btn_clicked();
    void on_cxcgthd_action_triggered();

    void on_cxxsd_Btn_clicked();
    void on_cxxsd_action_triggered();

    void on_cxkhthd_Btn_clicked();
    void on_cxkhthd_action_triggered();

    void on_sjgl_Btn_clicked();
    void on_sjgl_action_triggered();

    void on_qktj_Btn_clicked();
    void on_xstjbb_action_triggered();

    void on_xjhspb_Btn_clicked();
    void on_xjhspb_action_triggered();

    void on_czy_Btn_clicked();
    void on_czygl_action_triggered();
    void on_bfhf_Btn_clicked();
    void on_bfhf_action_triggered();
    void on_format_Btn_clicked();
    void on_format_action_triggered();
    void on_setXpInfo_Btn_clicked();

    void on_action_sysset_triggered();
    void on_jcxx_action_triggered();
    void on_cggl_action_triggered();
    void on_xsgl_action_triggered();
    void on_tjbb_action_triggered();

    void on_format_Btn_2_clicked();
    void on_exit_action_triggered();
    void on_syjc_action_triggered();
    void on_action_about_triggered();
    void on_tabWidget_tabCloseRequested(int index);

private:
    void setupMainWindow();
    void setupStatusBar();
    void applyUserRights();

    bool isAdmin() const;
    // True means the operator was refused and has been told so; the caller must then return at
    // once.
    bool refuseUnlessAdmin();
    int tabIndexOf(const QString &caption) const;
    // Defined in MainWindow.cpp, so it can be instantiated only there; Form needs a constructor
    // that accepts this window as parent.
    template <typename Form> void openForm(int page, QPushButton *button);
    template <typename Dialog> void openAdminDialog();

    Ui::MainWindow *ui;
    // Comes from DbHelper::instance() and is not deleted by this window.
    DbHelper *dbHelper;
    Login *loginDialog = nullptr;
    // Caption of the form requested last, taken from its button by openForm().
    QString tabTitle;
};
