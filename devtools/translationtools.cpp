/*
 * Builds item models from the translation files and shows them in a modal analysis dialog. Each
 * builder walks the given files with a visitor of its own and returns a model that the caller
 * owns; the two that collect directly into a visitor's model have its items moved out before the
 * visitor dies. The Analizza functions pair a builder with the program's own files and, for two of
 * them, a preset filter whose column number and text must match what the visitors write.
 */
#include "devtools/translationtools.h"

#include "devtools/dlganalizzadati.h"
#include "devtools/translations_test.h"

#include <QtCore/QVector>

namespace {

// The dialog gets the model by reference, so the caller has to keep it alive until exec returns;
// the callers here hold it in a local pointer.
int mostra(QStandardItemModel &model, QWidget *parent, const QList<QPair<QString, QList<OperazioneFiltroDati>>> &predefiniti = {})
{
    DlgAnalizzaDati dlg(model, parent);
    for (const auto &p : predefiniti)
        dlg.AddFiltroPredefinito(p.first, p.second);
    return dlg.exec();
}

// Moves the visitor's rows and headers into a model of the caller's.
std::unique_ptr<QStandardItemModel> take(QStandardItemModel &from)
{
    // The items change owner instead of being copied: each take call releases them from the old
    // model, and the new one deletes them later. The old model is left without rows.
    auto model = std::make_unique<QStandardItemModel>();
    for (int c = 0; c < from.columnCount(); ++c)
        model->setHorizontalHeaderItem(c, from.takeHorizontalHeaderItem(c));
    // Taken from the end: taking the first row shifts all the others.
    QVector<QList<QStandardItem *>> rows(from.rowCount());
    for (int r = rows.size() - 1; r >= 0; --r)
        rows[r] = from.takeRow(r);
    for (const QList<QStandardItem *> &row : rows)
        model->appendRow(row);
    return model;
}

} // namespace

std::unique_ptr<QStandardItemModel> ModelloDatiTraduzioni(const QStringList &files)
{
    TranslationDataVisitor visitor;
    // No list for unreadable files is passed, so such a file simply has no rows here; only the
    // error model shows it.
    TestTranslations::visitFiles(files, visitor);
    return take(visitor.model);
}

std::unique_ptr<QStandardItemModel> ModelloTraduzioniAffiancate(const QStringList &files)
{
    TranslationSideBySideVisitor visitor;
    TestTranslations::visitFiles(files, visitor);
    // Model() must be called after the walk, as it is what puts the collected rows into the model.
    // Taking them out makes the row numbers kept by the visitor stale, so it must not be walked
    // again afterwards.
    return take(visitor.Model());
}

std::unique_ptr<QStandardItemModel> ModelloErroriTraduzioni(const QStringList &files)
{
    TranslationCheckVisitor visitor;
    QStringList unreadable;
    TestTranslations::visitFiles(files, visitor, &unreadable);
    auto model = std::make_unique<QStandardItemModel>();
    model->setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("File"),
                                      QStringLiteral("Context"), QStringLiteral("Source"),
                                      QStringLiteral("Translation")});
    for (const TranslationCheckVisitor::TransMsg &m : visitor.msgs) {
        model->appendRow({new QStandardItem(m.msgDescr()), new QStandardItem(m.file), new QStandardItem(m.context),
                          new QStandardItem(m.source), new QStandardItem(m.translation)});
    }
    for (const QString &u : unreadable)
        model->appendRow({new QStandardItem(QStringLiteral("Traduzione non leggibile")), new QStandardItem(u),
                          new QStandardItem(), new QStandardItem(), new QStandardItem()});
    return model;
}

int AnalizzaTraduzioni(QWidget *parent)
{
    const auto model = ModelloDatiTraduzioni(TestTranslations::getTanslationsFiles());
    OperazioneFiltroDati unfinished;
    unfinished.tipo = OperazioneFiltroDati::Visualizza;
    unfinished.confronto = OperazioneFiltroDati::Uguale;
    unfinished.valori = QStringList{QStringLiteral("unfinished")};
    // Counted from 0 in the headers of TranslationDataVisitor: 6 is "Translation status", the type
    // attribute. A message with no translation element has an empty status and does not equal
    // "unfinished", although the check counts it as such.
    unfinished.colonna = 6;
    return mostra(*model, parent, {{QStringLiteral("Non terminate"), {unfinished}}});
}

int AnalizzaTraduzioniAffiancate(QWidget *parent)
{
    const auto model = ModelloTraduzioniAffiancate(TestTranslations::getTanslationsFiles());
    return mostra(*model, parent);
}

int AnalizzaErroriTraduzioni(QWidget *parent)
{
    const auto model = ModelloErroriTraduzioni(TestTranslations::getTanslationsFiles());
    // Unfinished translations are many while a language is being written;
    // this filter leaves the findings that the check reports.
    OperazioneFiltroDati reported;
    reported.tipo = OperazioneFiltroDati::Nascondi;
    reported.confronto = OperazioneFiltroDati::Uguale;
    // Has to stay the exact text that msgDescr gives for kind 1, which stands in column 0.
    reported.valori = QStringList{QStringLiteral("Traduzione non terminata")};
    reported.colonna = 0;
    return mostra(*model, parent, {{QStringLiteral("Senza traduzioni non terminate"), {reported}}});
}
