#pragma once
// The developer's views of the translation source files, the bodies of the
// Test menu's three translation entries: each builds its model from the
// files that the translation suite checks and shows it in the data-analysis
// dialog (modal). The model builders are separate so that callers and tests
// can take the model without the dialog.

#include <QtCore/QStringList>
#include <QtGui/QStandardItemModel>

#include <memory>

class QWidget;

// One row per message of every file, with all its attributes.
std::unique_ptr<QStandardItemModel> ModelloDatiTraduzioni(const QStringList &files);
// One row per context and source text, one column per file.
std::unique_ptr<QStandardItemModel> ModelloTraduzioniAffiancate(const QStringList &files);
// The findings of the check, unfinished translations included, with the
// columns "Descrizione", "File", "Context", "Source", "Translation"; a file
// that could not be read is a row of its own.
std::unique_ptr<QStandardItemModel> ModelloErroriTraduzioni(const QStringList &files);

// "testAnalizzaTraduzioni", "testAnalizzaTraduzioniAffiancate" and
// "testAnalizzaErroriTraduzioni": the dialog over the program's own files.
int AnalizzaTraduzioni(QWidget *parent);
int AnalizzaTraduzioniAffiancate(QWidget *parent);
int AnalizzaErroriTraduzioni(QWidget *parent);
