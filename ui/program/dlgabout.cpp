/*
 * Builds the about box in code and fills its scrolling label with HTML put together from version
 * data, fixed notices and the library notices. The two buttons compose further HTML and show it in
 * a separate message box through one shared helper. The constructor and the legal notices page use
 * the same static function for the library paragraph, so both show the same text. The box closes
 * through its Close button or a mouse press, and both end in accept().
 */
#include "ui/program/dlgabout.h"

#include "base/app/ru2app.h"
#include "base/common/waittool.h"
#include "system/cprogrversion.h"
#include "ui/dialogs/zelmessagebox.h"

#include <hpdf.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>

// The picture is in a resource of this library, which a static library
// must register itself.
static void initAboutResources()
{
    // Q_INIT_RESOURCE declares a function and must not be used inside a namespace, so this helper
    // stays outside the unnamed one below.
    Q_INIT_RESOURCE(about);
}

namespace {

// The program's own notices; not translated, as legal texts are given in
// the language they are binding in.
const char *const kLegalNotice =
    "Copyright &copy; the Zelmar developers. All rights reserved. This program is protected by copyright law "
    "and international treaties.";
const char *const kRightsNotice =
    "Copyright &copy; the Zelmar developers. All rights reserved. Unauthorised copying or distribution of this "
    "program, or of any part of it, may result in civil and criminal penalties.";
const char *const kPatentNotice =
    "Parts of this program may be covered by patents or pending patent applications.";
const char *const kTrademarkNotice =
    "Zelmar and the Zelmar logo are trademarks of their owners. Other names may be trademarks of their "
    "respective owners.";
const char *const kQtRights = "Copyright &copy; The Qt Company Ltd. and other contributors.";
const char *const kHaruRights = "Copyright &copy; Takeshi Kanno, Antony Dovgal and the libHaru contributors.";
// Credits() walks the whole array and joins it with commas, so a new entry here needs no other
// change.
const char *const kContributors[] = {"the accounting team", "the documentation team", "the testers of every release"};
// The icon themes whose pictures the tool bars and menus show, with their
// makers and licences; the Adwaita licence asks for the credit.
const char *const kIconCredits =
    "The pictures of the tool bars and menus come from the Tango icon theme by the Tango Desktop Project, "
    "released into the public domain, and from the Adwaita icon theme by the GNOME Project "
    "(<a href=\"https://www.gnome.org\">https://www.gnome.org</a>), used under the terms of the Creative Commons "
    "Attribution-ShareAlike 3.0 license (<a href=\"https://creativecommons.org/licenses/by-sa/3.0/\">"
    "https://creativecommons.org/licenses/by-sa/3.0/</a>), which it offers beside the GNU LGPL version 3.";

// A notice box of rich text with a single Close button, not shown in a
// batch or test run (as every message box).
void showRichBox(const QString &html, QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return;
    // Lives until the function returns, and so spans the whole time the box is open.
    WaitToolPauser pauser;
    QMessageBox box(QMessageBox::Information, CProgrVersion::GetCaptionName(), html, QMessageBox::Close, parent);
    // Set explicitly, as the automatic mode of a message box guesses from the text whether it is
    // rich or plain.
    box.setTextFormat(Qt::RichText);
    box.exec();
}

} // namespace

DlgAbout::DlgAbout(QWidget *parent) : QDialog(parent)
{
    // Has to run before the picture is fetched below, as the resource is not registered until
    // then.
    initAboutResources();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("About"));

    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setPixmap(Ru2App::GetPixmap(QStringLiteral("zelmar.png")));
    pictureLabel->setBackgroundRole(QPalette::Base);
    pictureLabel->setAutoFillBackground(true);

    // Created without a parent because setWidget() below hands the label to the scroll area, which
    // then owns it. Word wrap, the resizable widget and the missing horizontal bar belong
    // together: the text follows the width of the box and only its height scrolls.
    textLabel = new QLabel;
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    textLabel->setWordWrap(true);
    textLabel->setBackgroundRole(QPalette::Window);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(textLabel);

    patentsButton = new QPushButton(tr("Patents and legal notices"), this);
    creditsButton = new QPushButton(tr("Credits"), this);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Buttons in a dialog are auto-default unless told otherwise; with that off, Enter does not
    // open one of the notice boxes merely because its button comes first.
    for (QPushButton *button : {patentsButton, creditsButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(patentsButton);
    buttons->addWidget(creditsButton);
    buttons->addStretch(1);
    buttons->addWidget(buttonBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pictureLabel);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    resize(500, 420);

    connect(patentsButton, &QPushButton::clicked, this, &DlgAbout::Patents);
    connect(creditsButton, &QPushButton::clicked, this, &DlgAbout::Credits);
    // Close has the reject role, so the box would emit rejected() for it. Listening to clicked()
    // instead makes the button end the dialog with the same result as a mouse press.
    connect(buttonBox, &QDialogButtonBox::clicked, this, &DlgAbout::accept);

    QString html;
    QTextStream stream(&html);
    // Names, version and address are plain text and are escaped after the translated frame has
    // been filled in, so a "&" in either shows as itself. The fixed notices further down already
    // are HTML and must not be escaped.
    stream << "<p>" << CProgrVersion::GetAppLocalisedFullName().toHtmlEscaped() << "</p>";
    stream << "<p>" << tr("Version %1").arg(CProgrVersion::GetCurrentVersionDisplay()).toHtmlEscaped() << "<br>"
           << tr("Homepage %1").arg(Ru2App::GetWebRequestUrl(Ru2App::WebHome)).toHtmlEscaped() << "</p>";
    stream << "<p>" << kLegalNotice << "</p>";
    appendThridPartyCopyrightNotice(stream);
    stream.flush();
    textLabel->setText(html);
}

// Only the frame "This software uses %1" is translated; the licence text put into it stays in
// English. That text contains entities, so the result is streamed without escaping. The caller
// supplies the stream, and the paragraph lands wherever its text has got to.
void DlgAbout::appendThridPartyCopyrightNotice(QTextStream &stream)
{
    const QString qt = QStringLiteral("Qt Framework %1 under the terms of the GNU LGPL license version 2.1, ")
                           .arg(QString::fromLatin1(qVersion()))
                       + QLatin1String(kQtRights);
    const QString haru = QStringLiteral("LibHaru %1 under the terms of the ZLIB/LIBPNG license, ")
                             .arg(QString::fromLatin1(HPDF_GetVersion()))
                         + QLatin1String(kHaruRights);
    stream << "<p style=\"font-size:small;\">" << tr("This software uses %1").arg(qt) << "<br>"
           << tr("This software uses %1").arg(haru) << "</p>";
}

// The buttons are hidden before open(), so they are never seen. open() does not wait, so the
// caller must keep the dialog alive while it shows; a local object would vanish at the end of its
// scope. The buttons stay hidden if the same object is shown again later.
void DlgAbout::ExecAsSplashScreen()
{
    patentsButton->hide();
    creditsButton->hide();
    buttonBox->hide();
    open();
}

void DlgAbout::Patents()
{
    QString html;
    QTextStream stream(&html);
    stream << "<p>" << kRightsNotice << "</p><p>" << kPatentNotice << "</p><p>" << kTrademarkNotice << "</p>";
    appendThridPartyCopyrightNotice(stream);
    stream.flush();
    showRichBox(html, this);
}

// Builds three paragraphs: the thanks, the joined names and the icon credits. The names are put in
// unescaped, so they follow the same HTML rule as the notices.
void DlgAbout::Credits()
{
    QStringList names;
    for (const char *name : kContributors)
        names << QString::fromLatin1(name);
    const QString html =
        QStringLiteral("<p>We would like to thank our employees and contributors, whose efforts make this software what "
                       "it is. These people have helped by writing code and documentation, and by testing. They have "
                       "created and maintained this product and our web sites.</p><p>")
        + names.join(QStringLiteral(", ")) + QStringLiteral("</p><p>") + QLatin1String(kIconCredits)
        + QStringLiteral("</p>");
    showRichBox(html, this);
}

// The base class handles the press first, since accept() hides the dialog.
void DlgAbout::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    accept();
}
