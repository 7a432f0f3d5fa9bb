// What the program knows about the current row and cell, for the
// information pane: the row's errors and warnings and values such as an
// account's balance, each line with an optional help id and up to five
// value columns. A collector is filled afresh for each refresh, turned into
// an HTML page (every text escaped) and thrown away.
#pragma once

#include <QList>
#include <QString>

class TextDef;

struct InfoMessage
{
    enum Level { Info = 0, Warning = 1, Error = 2 };

    InfoMessage(int level, const QString &text, const QString &value);
    InfoMessage(int level, const QString &label, const QString &text, const QString &amount1,
                const QString &amount2, const QString &currency, const QString &amount3, const QString &amount4);
    InfoMessage(int level, const QString &label, const TextDef &text, const QString &amount1,
                const QString &amount2, const QString &currency, const QString &amount3, const QString &amount4);
    InfoMessage(int level, const TextDef &text, const QString &value);

    int level = Info;
    QString label;
    QString text;
    QString helpId;
    QString amount1;  // amounts in stored form
    QString amount2;
    QString currency;
    QString amount3;
    QString amount4;
};

class InfoMessages
{
public:
    InfoMessages() = default;
    InfoMessages(const InfoMessages &) = delete;
    InfoMessages &operator=(const InfoMessages &) = delete;
    virtual ~InfoMessages();

    void AddInfo(const QString &text, const QString &value = QString());
    void AddWarning(const QString &text, const QString &value = QString());
    void AddError(const QString &text, const QString &value = QString());
    void AddWarning(const TextDef &text, const QString &value = QString());
    void AddError(const TextDef &text, const QString &value = QString());
    void AddValueInfo(const QString &label, const QString &text, const QString &amount1 = QString(),
                      const QString &amount2 = QString(), const QString &currency = QString(),
                      const QString &amount3 = QString(), const QString &amount4 = QString());
    void AddValueWarning(const QString &label, const QString &text);
    void AddValueError(const QString &label, const QString &text);
    void AddValueWarning(const QString &label, const TextDef &text);
    void AddValueError(const QString &label, const TextDef &text);

    // The page: errors first, then warnings, then information lines.
    QString ToHtml() const;
    // The table row of one entry; empty when it has neither label nor text.
    static QString ToHtml(const InfoMessage *entry);
    // "color:red" for a negative amount when negatives are shown in red.
    static QString GetAmountStyle(const QString &amount);
    // The help id of the first error that has one, else of the first warning.
    QString GetIdFirstMessage(int unused = 0) const;

    const QList<InfoMessage *> &GetMessages() const { return m_messages; }

    QString m_position;   // shown in the status bar ("12/340")
    QString m_selection;  // shown beside it (count and sum of the selection)

private:
    QList<InfoMessage *> m_messages;
};
