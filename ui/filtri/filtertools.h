// Runs a filter from a document window and does with its output what the
// filter's task asks: an import filter's output is imported into the
// window's document, an export filter's output is written to a file the user
// names, a command filter's output is dropped. Static operations, no state.
//
// Failures the user must see come as critical boxes over the window: the
// run's error, and an input, temporary or export file that does not open
// (named). A cancel by the user is no failure.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class FilterContext;
class IFilter;
class QTemporaryFile;
class QWidget;
class ZelCartella;
class ZelDataWindow;

class FilterTools
{
    Q_DECLARE_TR_FUNCTIONS(FilterTools)
public:
    // Tasks 1 to 6 import, 7 exports, every other task is a command. The
    // window may be null: the run then has no target document.
    static bool Esegui(IFilter *filter, ZelDataWindow *window);
    // The target document, table, row, column and selection of the window.
    static void CompletaFilterContext(FilterContext &context, ZelDataWindow *window);
    static bool EseguiImporta(IFilter *filter, ZelDataWindow *window);
    // Whether the window's current table takes rows from an import-rows
    // filter: a table of its document that is not protected and whose rows
    // the document keeps (an account card or another table the program
    // computes takes none: its rows are made again from the books).
    static bool TabellaAccettaRighe(ZelDataWindow *window);
    static bool EseguiEsporta(IFilter *filter, ZelDataWindow *window);
    static bool EseguiCommand(IFilter *filter, ZelDataWindow *window);

    // The output of an import filter in a new temporary file "zeltemp..." of
    // the system's temporary folder, UTF-8 without byte-order mark, flushed
    // and open (removed when the object goes). Null, after a critical box
    // naming the file, when it cannot be written.
    static std::unique_ptr<QTemporaryFile> ScriviFileTemporaneo(const QString &text, QWidget *parent);

    // A script stored in a document may come from anyone who sent the
    // document: it runs only once the user has confirmed its full path, once
    // per document while the program runs. True when confirmed now or before.
    static bool ConfermaScriptCartella(ZelCartella *document, const QString &path, QWidget *parent);
    // A script of the window's document run as its task prescribes, once
    // its path is confirmed; a placeholder of a missing file runs (and fails
    // naming the file) without a question.
    static bool EseguiScriptCartella(IFilter *filter, ZelDataWindow *window, QWidget *parent);
    // Records a path as confirmed (the user attached it himself).
    static void SegnaScriptConfermato(ZelCartella *document, const QString &path);
};
