/*
 * Runs the login while the window is being constructed, then opens the program's areas as tabs,
 * modal dialogs or pages of the left panel. The form commands share one route: a menu action calls
 * the slot of its button, the slot calls openForm(), and that ends in addFormTab(). A tab is known
 * by its caption, which is the button's text. Administration dialogs go through openAdminDialog(),
 * which asks for the operator's rights again even though their buttons are hidden from others.
 */
#include "app/MainWindow.h"
#include "ui_MainWindow.h"

#include "interaction/Interaction.h"
#include "app/Login.h"
#include "app/SetSysWin.h"
#include "app/UserDialog.h"
#include "app/bfhfDialog.h"
#include "app/xtcshDialog.h"
#include "db/DbHelper.h"
#include "purchasing/Cgrkdcx_Form.h"
#include "purchasing/Cgthcx_Form.h"
#include "sales/Xsdcx_Form.h"
#include "sales/KhthCx_Form.h"
#include "reports/Ybp_Form.h"
#include "reports/KhqkReport.h"
#include "reports/Xjhspb_Form.h"
#include "purchasing/Cgrkd_Form.h"
#include "purchasing/Cgth_Form.h"
#include "sales/Kjxsd_Form.h"
#include "sales/Khth_Form.h"
#include "masterdata/Gysgl_Form.h"
#include "masterdata/Kehu_Form.h"
#include "masterdata/Spkgl_Form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QTabBar>
#include <QUrl>

namespace {
const char *const welcomeText = "欢迎使用Velmora进销存管理系统5.88";
const char *const versionText = "5.8.8";
// Rights hang on this login name alone, compared exactly in isAdmin(). UserDialog refuses to
// delete the same name, so the two constants have to agree.
const char *const adminLogin = "admin";
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    setupMainWindow();

    loginDialog = new Login;
    // The main window was already shown maximized by setupMainWindow(), so the login has to stay
    // on top of it. The flags are set before exec() because changing them hides a widget that is
    // already visible.
    loginDialog->setWindowFlags(loginDialog->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    // Three things must agree: the dialog's result, its own success flag, and a user name for the
    // rights and the status bar to work with. Accepted alone is not enough, as the form can accept
    // before the password is checked.
    const bool admitted = loginDialog->exec() == QDialog::Accepted
                          && loginDialog->loginSucceeded() && !dbHelper->currentUser.isEmpty();
    if (!admitted) {
        // Does nothing if the dialog has already asked for the exit. Should the call return, the
        // constructor stops here, without a status bar or rights.
        loginDialog->endProcess();
        return;
    }

    setupStatusBar();
    applyUserRights();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::setupMainWindow()
{
    setWindowTitle(QStringLiteral("Velmora进销存管理系统5.88"));
    // This creates the close buttons of the tabs present, so it has to run before the first tab's
    // button is taken away below.
    ui->tabWidget->setTabsClosable(true);
    ui->tabWidget->setDocumentMode(false);
    ui->tabWidget->setCurrentIndex(0);
    // The first tab is permanent. The style decides on which side a close button sits, so both
    // sides are cleared.
    ui->tabWidget->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    ui->tabWidget->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);

    auto *movie = new QMovie(QStringLiteral(":/Images/login1.gif"), QByteArray(), this);
    ui->back_label->setMovie(movie);
    movie->start();

    setMinimumSize(1124, 768);
    showMaximized();
    ui->stackedWidget->setCurrentIndex(0);
}

void MainWindow::setupStatusBar()
{
    auto *welcome = new QLabel(QString::fromUtf8(welcomeText), this);
    ui->statusbar->addWidget(welcome, 0);

    auto *date = new QLabel(this);
    // QLocale() is the default set by installChineseLocale(), so dddd gives a Chinese day name: 1
    // January 2024 reads 2024年01月01日 星期一.
    date->setText(QStringLiteral("当前日期：")
                  + QLocale().toString(QDate::currentDate(),
                                       QStringLiteral("yyyy年MM月dd日 dddd")));
    date->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Of the three labels only the date has a stretch factor above 0, so it takes the spare width
    // and its centring shows.
    ui->statusbar->addPermanentWidget(date, 2);

    auto *user = new QLabel(QStringLiteral("当前用户：") + dbHelper->currentUser, this);
    ui->statusbar->addPermanentWidget(user, 0);
}

bool MainWindow::isAdmin() const
{
    return dbHelper->currentUser == QLatin1String(adminLogin);
}

void MainWindow::applyUserRights()
{
    // The administrator keeps the form as designed. For others each of the three commands loses
    // both its button and its menu action.
    if (isAdmin())
        return;
    ui->czy_Btn->hide();
    ui->bfhf_Btn->hide();
    ui->format_Btn->hide();
    ui->czygl_action->setVisible(false);
    ui->bfhf_action->setVisible(false);
    ui->format_action->setVisible(false);
}

// Hidden commands can still be reached by a shortcut or a stray signal, so
// the administration handlers check the operator themselves.
bool MainWindow::refuseUnlessAdmin()
{
    // The return value means refused: false lets the caller go on, true tells it to stop, the
    // message having been shown.
    if (isAdmin())
        return false;
    Interaction::information(this, QStringLiteral("提示！"),
                             QStringLiteral("只有管理员才能使用此功能！"));
    return true;
}

// Compares captions exactly and returns the first match, or -1 when no tab bears the caption.
int MainWindow::tabIndexOf(const QString &caption) const
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        if (ui->tabWidget->tabText(i) == caption)
            return i;
    }
    return -1;
}

void MainWindow::addFormTab(const QString &caption, QWidget *window)
{
    // Looks again although openForm() has looked already, so the rule of one tab per caption holds
    // for this method by itself. When the caption exists, the given window is not added.
    const int existing = tabIndexOf(caption);
    if (existing >= 0) {
        ui->tabWidget->setCurrentIndex(existing);
        return;
    }
    // The tab widget becomes the window's parent here, in place of the main window that openForm()
    // passed to its constructor.
    const int index = ui->tabWidget->addTab(window, caption);
    ui->tabWidget->setCurrentIndex(index);
}

// An open tab is made current before any window is built, so pressing the
// button of an open tab costs nothing.
template <typename Form>
void MainWindow::openForm(int page, QPushButton *button)
{
    // The page numbers are those of the panel actions further down, from 0 to 4. The panel follows
    // even when the tab is already open.
    ui->stackedWidget->setCurrentIndex(page);
    tabTitle = button->text();
    const int existing = tabIndexOf(tabTitle);
    if (existing >= 0) {
        ui->tabWidget->setCurrentIndex(existing);
        return;
    }
    addFormTab(tabTitle, new Form(this));
}

template <typename Dialog>
void MainWindow::openAdminDialog()
{
    // Asked before anything changes, so a refused operator keeps the current panel page and no
    // dialog is built.
    if (refuseUnlessAdmin())
        return;
    ui->stackedWidget->setCurrentIndex(0);
    auto *dialog = new Dialog(this);
    dialog->exec();
}

void MainWindow::on_gysgl_Btn_clicked()
{
    // On the first press the panel turns to page 1, no tab has this caption, and a new Gysgl_Form
    // becomes the current tab. A second press finds that tab and only brings it to the front.
    openForm<Gysgl_Form>(1, ui->gysgl_Btn);
}

void MainWindow::on_gysgl_action_triggered()
{
    on_gysgl_Btn_clicked();
}

void MainWindow::on_khgl_Btn_clicked()
{
    openForm<Kehu_Form>(1, ui->khgl_Btn);
}

void MainWindow::on_khgl_action_triggered()
{
    on_khgl_Btn_clicked();
}

void MainWindow::on_spkgl_Btn_clicked()
{
    openForm<Spkgl_Form>(1, ui->spkgl_Btn);
}

void MainWindow::on_spda_action_triggered()
{
    on_spkgl_Btn_clicked();
}

void MainWindow::on_cgcx_Btn_clicked()
{
    openForm<Cgrkdcx_Form>(2, ui->cgcx_Btn);
}

void MainWindow::on_cgdcx_action_triggered()
{
    on_cgcx_Btn_clicked();
}

void MainWindow::on_cgthcx_Btn_clicked()
{
    openForm<Cgthcx_Form>(2, ui->cgthcx_Btn);
}

void MainWindow::on_cxcgthd_action_triggered()
{
    on_cgthcx_Btn_clicked();
}

void MainWindow::on_cxxsd_Btn_clicked()
{
    openForm<Xsdcx_Form>(3, ui->cxxsd_Btn);
}

void MainWindow::on_cxxsd_action_triggered()
{
    on_cxxsd_Btn_clicked();
}

void MainWindow::on_cxkhthd_Btn_clicked()
{
    openForm<KhthCx_Form>(3, ui->cxkhthd_Btn);
}

void MainWindow::on_cxkhthd_action_triggered()
{
    on_cxkhthd_Btn_clicked();
}

void MainWindow::on_sjgl_Btn_clicked()
{
    openForm<Ybp_Form>(4, ui->sjgl_Btn);
}

void MainWindow::on_sjgl_action_triggered()
{
    on_sjgl_Btn_clicked();
}

void MainWindow::on_qktj_Btn_clicked()
{
    openForm<KhqkReport>(4, ui->qktj_Btn);
}

void MainWindow::on_xstjbb_action_triggered()
{
    // The action's name differs from the button's, but both lead to the one KhqkReport tab, under
    // the button's caption.
    on_qktj_Btn_clicked();
}

void MainWindow::on_xjhspb_Btn_clicked()
{
    openForm<Xjhspb_Form>(4, ui->xjhspb_Btn);
}

void MainWindow::on_xjhspb_action_triggered()
{
    on_xjhspb_Btn_clicked();
}

void MainWindow::on_cgrkd_Btn_clicked()
{
    openForm<Cgrkd_Form>(2, ui->cgrkd_Btn);
}

void MainWindow::on_cgrkd_action_triggered()
{
    on_cgrkd_Btn_clicked();
}

void MainWindow::on_cgth_Btn_clicked()
{
    openForm<Cgth_Form>(2, ui->cgth_Btn);
}

void MainWindow::on_cgthd_action_triggered()
{
    on_cgth_Btn_clicked();
}

void MainWindow::on_kjxsd_Btn_clicked()
{
    openForm<Kjxsd_Form>(3, ui->kjxsd_Btn);
}

void MainWindow::on_tkxsd_action_triggered()
{
    on_kjxsd_Btn_clicked();
}

void MainWindow::on_khth_Btn_clicked()
{
    openForm<Khth_Form>(3, ui->khth_Btn);
}

void MainWindow::on_tkkhthd_action_triggered()
{
    on_khth_Btn_clicked();
}

void MainWindow::on_czy_Btn_clicked()
{
    openAdminDialog<UserDialog>();
}

void MainWindow::on_czygl_action_triggered()
{
    on_czy_Btn_clicked();
}

void MainWindow::on_bfhf_Btn_clicked()
{
    openAdminDialog<bfhfDialog>();
}

void MainWindow::on_bfhf_action_triggered()
{
    on_bfhf_Btn_clicked();
}

void MainWindow::on_format_Btn_clicked()
{
    openAdminDialog<xtcshDialog>();
}

void MainWindow::on_format_action_triggered()
{
    on_format_Btn_clicked();
}

// open to every operator; the left panel stays where it is
void MainWindow::on_setXpInfo_Btn_clicked()
{
    auto *dialog = new SetSysWin(this);
    dialog->exec();
}

void MainWindow::on_action_sysset_triggered()
{
    // This and the four actions after it only turn the panel to a group of buttons; the open tabs
    // stay as they are.
    ui->stackedWidget->setCurrentIndex(0);
}

void MainWindow::on_jcxx_action_triggered()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void MainWindow::on_cggl_action_triggered()
{
    ui->stackedWidget->setCurrentIndex(2);
}

void MainWindow::on_xsgl_action_triggered()
{
    ui->stackedWidget->setCurrentIndex(3);
}

void MainWindow::on_tjbb_action_triggered()
{
    ui->stackedWidget->setCurrentIndex(4);
}

void MainWindow::on_format_Btn_2_clicked()
{
    // close() sends a close event, so this button asks the same question as the window's own close
    // button.
    close();
}

void MainWindow::on_exit_action_triggered()
{
    close();
}

void MainWindow::on_syjc_action_triggered()
{
    const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/help.html");
    // If help.html is not beside the executable, the command quietly does nothing.
    if (QFileInfo::exists(page))
        Interaction::instance()->openUrl(QUrl::fromLocalFile(page));
}

void MainWindow::on_action_about_triggered()
{
    Interaction::information(
        this, QStringLiteral("关于"),
        QStringLiteral("Velmora进销存管理系统5.88，可广泛应用于:\n商品的进、销、存管理和供求人员信息业务\n"
                       "以及财务信息统计等业务。\n可以对你的钱、货、人、事，了如指掌。\n"
                       "特点：操作简单、使用方便、功能全面。\n\n当前版本：")
            + QLatin1String(versionText) + QStringLiteral("版，运行环境：Windows7/10/11"));
}

void MainWindow::on_tabWidget_tabCloseRequested(int index)
{
    // The first tab has no close button, and this test keeps it in place if a request for it comes
    // all the same. Once a tab is removed, tabIndexOf() no longer finds its caption and the next
    // press of its button builds a new form.
    if (index != 0)
        ui->tabWidget->removeTab(index);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Any answer but Yes, dismissing the box included, ignores the event and the window stays
    // open.
    if (Interaction::question(this, QStringLiteral("退出"), QStringLiteral("确认要退出系统吗？"))
        == QMessageBox::Yes)
        event->accept();
    else
        event->ignore();
}
