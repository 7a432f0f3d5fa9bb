#include "ui/dialogs/wdgprogress.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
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
    progressStatusBar->setValue(progress < 0 ? 1000 : progress);
}

void WdgProgress::Reset()
{
    progressStatusLabel->clear();
    progressStatusBar->reset();
}

void WdgProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit canceledRequested();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
