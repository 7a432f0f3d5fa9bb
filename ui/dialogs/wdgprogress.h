// The compact progress display of a status bar: a cancel button, a bar in
// thousandths and a status text, in one row 16 pixels high. Its host feeds
// it the progress service's reports (SetProgress) and hands its cancel
// request (button or Escape) back to the service.
//
// WdgStatusText is the light text widget inside it: it repaints only when
// its text changes, because the service reports far more often than that.
#pragma once

#include <QString>
#include <QWidget>

class QProgressBar;
class QStatusBar;
class QToolButton;

class WdgStatusText : public QWidget
{
    Q_OBJECT
public:
    explicit WdgStatusText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void clear();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

class WdgProgress : public QWidget
{
    Q_OBJECT
public:
    explicit WdgProgress(QWidget *parent = nullptr);

    // Tells in the status bar how the operation just ended, as the
    // program's progress tool says (WaitTool::GetEsito): "'%1' done." or
    // "'%1' canceled." for 2 s, "'%1' failed." until the next message
    // replaces it (the person has its own message to read meanwhile).
    static void MostraFine(QStatusBar *bar, const QString &operation);

    QToolButton *cancelButton = nullptr;
    QProgressBar *progressStatusBar = nullptr;
    WdgStatusText *progressStatusLabel = nullptr;

public slots:
    // The text, and the progress in thousandths; a negative progress fills
    // the bar.
    void SetProgress(const QString &text, int progress);
    void Reset();

signals:
    void canceledRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
