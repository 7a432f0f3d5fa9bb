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
#include <QtCore/QVector>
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

    // The model of the walks so far, owned by the visitor: "Context",
    // "Source" and one column per file. The rows met since the last call
    // are added now, in one pass: placing each cell into a large item model
    // as it is met costs a search of the model per cell.
    QStandardItemModel &Model();

private:
    QStandardItemModel m_model;
    QHash<QString, QHash<QString, int>> m_rows;
    QHash<QString, int> m_columns;
    int m_columnCount = 2;
    int m_rowsInModel = 0;
    // The rows not yet in the model, by column; a null text is no item.
    QVector<QVector<QString>> m_pending;
};

class TranslationDataVisitor : public TranslationVisitor
{
public:
    TranslationDataVisitor();
    void Accept(QDomElement message, const QString &context, const QString &fileName) override;

    QStandardItemModel model;
};
