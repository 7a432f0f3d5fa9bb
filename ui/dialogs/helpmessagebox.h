#pragma once

#include <QMessageBox>
#include <QString>

// A message box that names a help topic and can copy its id to the clipboard.
class HelpMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    HelpMessageBox(const QString &topicId, QWidget *parent = nullptr);

    // Shows the box modally and deletes it afterwards.
    static void HelpInformation(const QString &topicId, QWidget *parent = nullptr);

    QString GetTopicId() const { return m_topicId; }
    QPushButton *GetCopyButton() const { return m_copyButton; }

protected slots:
    void cmCopyHelpId();

private:
    QString m_topicId;
    QPushButton *m_copyButton = nullptr;
};
