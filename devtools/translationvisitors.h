#pragma once
// Visitors of the messages of the program's translation source files (Qt
// Linguist TS). One walk over the files (TestTranslations::visitTranslations)
// hands every message element to a visitor:
// - TranslationCheckVisitor collects the findings of the column-text rules
//   (XML name, header and long header separated by ";");
// - TranslationSideBySideVisitor lays the languages side by side, one row per
//   context and source text, one column per file;
// - TranslationDataVisitor lists every message with all its attributes.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QStandardItemModel>
#include <QtXml/QDomElement>

class TranslationVisitor
{
public:
    virtual void Accept(QDomElement message, const QString &context, const QString &fileName) = 0;

protected:
    ~TranslationVisitor() = default;
};

class TranslationCheckVisitor : public TranslationVisitor
{
public:
    struct TransMsg
    {
        int severity = 0;   // 0 warning, 1 error
        int kind = 0;       // 1 to 5
        QString source;
        QString translation;
        QString context;
        QString file;

        QString msgDescr() const;
    };

    void Accept(QDomElement message, const QString &context, const QString &fileName) override;

    // The findings in the order found; a second walk appends.
    QList<TransMsg> msgs;

private:
    void add(int severity, int kind, const QString &source, const QString &translation, const QString &context,
             const QString &file);
};

class TranslationSideBySideVisitor : public TranslationVisitor
{
public:
    TranslationSideBySideVisitor();
    void Accept(QDomElement message, const QString &context, const QString &fileName) override;

    QStandardItemModel model;

private:
    QHash<QString, QHash<QString, int>> m_rows;
    QHash<QString, int> m_columns;
};

class TranslationDataVisitor : public TranslationVisitor
{
public:
    TranslationDataVisitor();
    void Accept(QDomElement message, const QString &context, const QString &fileName) override;

    QStandardItemModel model;
};
