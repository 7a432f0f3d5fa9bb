/*
 * Builds a one-row progress strip for a status bar and puts the outcome of an ended operation into
 * such a bar. Reports enter through SetProgress, which splits them between the text widget and the
 * bar; Reset blanks both. The cancel button and Escape end in the same canceledRequested signal,
 * and nothing here stops the work itself, so the host has to connect it. MostraFine needs no
 * strip: it reads the outcome from the program's progress tool.
 */
#include "ui/dialogs/wdgprogress.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

WdgStatusText::WdgStatusText(QWidget *parent)
    : QWidget(parent)
{
}

void WdgStatusText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void WdgStatusText::clear()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    update();
}

// A fixed hint, whatever the text: a longer status neither widens the row nor causes a new layout,
// it is cut off when painted.
QSize WdgStatusText::sizeHint() const
{
    return QSize(200, 16);
}

void WdgStatusText::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

WdgProgress::WdgProgress(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WdgProgress"));
    resize(394, 16);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(100);
    setSizePolicy(policy);
    setMaximumHeight(16);
    // The cancel button shows a border only under the mouse.
    setStyleSheet(QStringLiteral("QToolButton {\nborder: 0px;\nborder-radius: 4px;\n}\n"
                                 "QToolButton:hover {\nborder: 1px solid %1;}")
                      .arg(QApplication::palette().color(QPalette::Dark).name()));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(6, 0, 0, 0);
    cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setText(QStringLiteral("X"));
    const QString icon = QStringLiteral(":/zelmarplugins/cancel.png");
    // Without the icon resource the button keeps its X, since a tool button by default shows its
    // text only when it has no icon.
    if (QFile::exists(icon))
        cancelButton->setIcon(QIcon(icon));
    layout->addWidget(cancelButton);
    progressStatusBar = new QProgressBar(this);
    progressStatusBar->setObjectName(QStringLiteral("progressStatusBar"));
    progressStatusBar->setFixedSize(120, 16);
    progressStatusBar->setRange(0, 1000);
    progressStatusBar->setValue(24);
    layout->addWidget(progressStatusBar);
    progressStatusLabel = new WdgStatusText(this);
    progressStatusLabel->setObjectName(QStringLiteral("progressStatusLabel"));
    progressStatusLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addWidget(progressStatusLabel);
    connect(cancelButton, &QToolButton::clicked, this, &WdgProgress::canceledRequested);
}

void WdgProgress::SetProgress(const QString &text, int progress)
{
    progressStatusLabel->setText(text);
    // QProgressBar ignores values outside its range, so a negative one has to be mapped to 1000 to
    // show; 1200 would leave the bar where it was.
    progressStatusBar->setValue(progress < 0 ? 1000 : progress);
}

void WdgProgress::Reset()
{
    progressStatusLabel->clear();
    progressStatusBar->reset();
}

// Accepting Escape keeps it from travelling on to the parent widgets; other keys take the base
// class's way.
void WdgProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit canceledRequested();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WdgProgress::MostraFine(QStatusBar *bar, const QString &operation)
{
    if (!bar)
        return;
    const WaitTool *wait = ToolMgr::GetWaitTool();
    // A missing progress tool counts as a failure.
    const WaitTool::Esito end = wait ? wait->GetEsito() : WaitTool::Esito::Fallito;
    switch (end) {
    case WaitTool::Esito::Annullato:
        bar->showMessage(tr("'%1' canceled.", "'Operation' canceled.").arg(operation), 2000);
        break;
    case WaitTool::Esito::Fallito:
        bar->showMessage(tr("'%1' failed.", "'Operation' failed.").arg(operation));
        break;
    case WaitTool::Esito::Riuscito:
        bar->showMessage(tr("'%1' done.", "'Operation' done.").arg(operation), 2000);
        break;
    }
}
