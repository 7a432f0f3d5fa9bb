/*
 * Lets a developer narrow a table by stacking show and hide operations, undo them, group the rows
 * and copy the outcome. The operation list m_filtro is the state that counts: slots change it and
 * then call ApplicaFiltro, which hands it to the proxy and rebuilds the readable list of active
 * filters. The table view shows either the proxy or the separate grouping model, and m_raggruppato
 * must agree with which one is set. Helpers that work on the selection ask the view for its
 * current model, so they serve both states, while the whole-table copy reads the proxy.
 */
#include "devtools/dlganalizzadati.h"

#include "system/cstringconversione.h"
#include "ui/dialogs/inputdialog.h"
#include "ui_dlganalizzadati.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QMimeData>
#include <QtCore/QSet>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <vector>

namespace {

// The clipboard marker "zelTableId" names the table a copy came from; an id
// of the dialog's own, not its address, so that nothing of the process'
// memory layout leaves it.
quint64 nextTableId()
{
    // The increment is atomic and yields the new value, so the first dialog gets 1 and no two
    // dialogs of one process share an id. Counting starts again in each process; the process id
    // stored beside it on the clipboard tells such copies apart.
    static QAtomicInteger<quint64> counter(0);
    return ++counter;
}

} // namespace

// Builds the widgets first, then the models, then the column widths, since each step needs the one
// before. The model is kept by pointer, so it must outlive the dialog. Most on_..._clicked slots
// have no connect here: setupUi links them by matching the slot name to the widget's object name,
// so renaming either one breaks the link at run time without a compile error.
DlgAnalizzaDati::DlgAnalizzaDati(QAbstractItemModel &model, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DlgAnalizzaDati)
    , m_model(&model)
    , m_tableId(nextTableId())
{
    ui->setupUi(this);
    // Each start() on a running timer begins the wait anew, so the search text is applied once,
    // half a second after the last keystroke, and not for every letter.
    m_timer.setInterval(500);
    m_timer.setSingleShot(true);
    // The timer is a plain member without an object name, so the matching by name done in setupUi
    // can't find it and the link is made by hand.
    connect(&m_timer, &QTimer::timeout, this, &DlgAnalizzaDati::on_textFilterInputTimer_timeout);

    // setMenu does not take ownership; the button as parent is what deletes the menu.
    m_menuAggiungi = new QMenu(ui->btnAggiungi);
    aggiungiMenu(m_menuAggiungi);
    ui->btnAggiungi->setMenu(m_menuAggiungi);

    // Without this policy the view never emits customContextMenuRequested and the context menu
    // slot would not run.
    ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Setting the header items also gives the grouping model its column count, which RaggruppaDati
    // relies on when it builds rows. The titles are copied once and don't follow later changes in
    // the source model.
    for (int i = 0; i < model.columnCount(); ++i)
        m_raggruppamento.setHorizontalHeaderItem(
            i, new QStandardItem(model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString()));

    m_proxy = new AnalizzaDatiProxyModel(this);
    m_proxy->setSourceModel(&model);
    ui->tableView->setModel(m_proxy);
    ui->listViewFiltri->setModel(&m_listaFiltri);
    ui->listViewFiltriPredefiniti->setModel(&m_listaPredefiniti);

    // Widths can only be set once the view has its model, because the header sections don't exist
    // before that.
    ui->tableView->resizeColumnToContents(0);
    ui->tableView->resizeColumnToContents(1);
    ui->tableView->resizeColumnToContents(3);
    ui->tableView->setColumnWidth(4, 200);
    ui->tableView->setColumnWidth(5, 200);
}

// Defaulted here and not in the header: the unique_ptr needs the complete Ui class to delete it,
// and the header only declares that class.
DlgAnalizzaDati::~DlgAnalizzaDati() = default;

// Fills a menu with the shared entries. It serves both the button's lasting menu and the
// short-lived context menu; the actions belong to the menu passed in and vanish with it.
void DlgAnalizzaDati::aggiungiMenu(QMenu *menu)
{
    menu->addAction(QStringLiteral("Visualizza uguali"), this, &DlgAnalizzaDati::on_btnVisualizza_clicked);
    menu->addAction(QStringLiteral("Visualizza contengono..."), this,
                    &DlgAnalizzaDati::on_btnVisualizzaContengono_clicked);
    menu->addAction(QStringLiteral("Visualizza iniziano per..."), this,
                    &DlgAnalizzaDati::on_btnVisualizzaInizianoPer_clicked);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Nascondi uguali"), this, &DlgAnalizzaDati::on_btnNascondi_clicked);
    menu->addAction(QStringLiteral("Nascondi contengono..."), this,
                    &DlgAnalizzaDati::on_btnNascondiContengono_clicked);
    menu->addAction(QStringLiteral("Nascondi iniziano per..."), this,
                    &DlgAnalizzaDati::on_btnNascondiInizianoPer_clicked);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Raggruppa"), this, &DlgAnalizzaDati::on_btnRaggruppa_clicked);
    menu->addAction(QStringLiteral("Espandi"), this, &DlgAnalizzaDati::on_btnEspandi_clicked);
    menu->addAction(QStringLiteral("Espandi tutti"), this, &DlgAnalizzaDati::on_btnEspandiTutti_clicked);
}

// The name and the operations go into two parallel lists. The row of the name is later used as the
// index into m_predefiniti, so both must grow together and keep the same order.
void DlgAnalizzaDati::AddFiltroPredefinito(const QString &name, const QList<OperazioneFiltroDati> &filtro)
{
    m_listaPredefiniti.appendRow(new QStandardItem(name));
    m_predefiniti.append(filtro);
}

void DlgAnalizzaDati::SetFiltro(const QList<OperazioneFiltroDati> &filtro)
{
    m_filtro = filtro;
    ApplicaFiltro();
}

// Must follow every change to m_filtro or m_raggruppato, otherwise the table and the list of
// filters drift away from the state. The list is rebuilt from nothing each time, so calling it
// twice does no harm.
void DlgAnalizzaDati::ApplicaFiltro()
{
    m_proxy->SetFiltroDati(m_filtro);
    m_listaFiltri.clear();
    for (const OperazioneFiltroDati &op : m_filtro) {
        // A negative column stands for a search not tied to one column and is shown as "*";
        // headerData has no title for it.
        const QString colonna = op.colonna < 0
                                    ? QStringLiteral("*")
                                    : m_model->headerData(op.colonna, Qt::Horizontal, Qt::DisplayRole).toString();
        QString formato;
        if (op.tipo == OperazioneFiltroDati::Visualizza) {
            if (op.confronto == OperazioneFiltroDati::Contiene)
                formato = QStringLiteral("Visualizza '%1' contiene '%2'");
            else if (op.confronto == OperazioneFiltroDati::IniziaPer)
                formato = QStringLiteral("Visualizza '%1' inizia per '%2'");
            else if (op.confronto == OperazioneFiltroDati::Uguale)
                formato = QStringLiteral("Visualizza '%1' '%2'");
        } else if (op.tipo == OperazioneFiltroDati::Nascondi) {
            if (op.confronto == OperazioneFiltroDati::Contiene)
                formato = QStringLiteral("Nascondi '%1' contiene '%2'");
            else if (op.confronto == OperazioneFiltroDati::IniziaPer)
                formato = QStringLiteral("Nascondi '%1' inizia per '%2'");
            else if (op.confronto == OperazioneFiltroDati::Uguale)
                formato = QStringLiteral("Nascondi '%1' '%2'");
        }
        // A combination without a text still reaches the proxy but gets no line, so a row number
        // in this list is not a dependable index into m_filtro.
        if (formato.isEmpty())
            continue;
        // The two-argument arg() replaces both markers in one pass, so a "%2" inside a column
        // title stays as it is. The joiner closes and reopens the quotes: values a and b on column
        // Testo give "Visualizza 'Testo' 'a' o 'b'".
        m_listaFiltri.appendRow(new QStandardItem(formato.arg(colonna, op.valori.join(QStringLiteral("' o '")))));
    }
    if (m_raggruppato)
        m_listaFiltri.appendRow(new QStandardItem(QStringLiteral("Raggruppato")));
}

// Scans the model row by row and adds a row whenever a grouped column shows a text not yet met in
// that column. With three columns, grouping on column 1 whose texts are a, b, a gives two rows:
// "*", a, "*" and "*", b, "*".
void DlgAnalizzaDati::RaggruppaDati(QAbstractItemModel *model, const QList<int> &columns)
{
    // All columns are checked before the old rows go, so a rejected call can't leave a half-built
    // result.
    for (int c : columns) {
        if (c >= model->columnCount())
            return;
    }
    // removeRows keeps the header items and the column count; clear() would drop both, and the
    // rows below would come out with no cells.
    m_raggruppamento.removeRows(0, m_raggruppamento.rowCount());
    // One set per grouped column: the same text met in two columns counts once for each of them.
    std::vector<QSet<QString>> visti(columns.size());
    const int rows = model->rowCount();
    const int gruppoColonne = m_raggruppamento.columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < columns.size(); ++j) {
            const QString testo = model->data(model->index(r, columns.at(j)), Qt::DisplayRole).toString();
            if (visti[j].contains(testo))
                continue;
            QList<QStandardItem *> riga;
            for (int c = 0; c < gruppoColonne; ++c)
                riga.append(new QStandardItem(columns.contains(c) ? testo : QStringLiteral("*")));
            // appendRow passes the items to the model, which deletes them at the next removeRows.
            m_raggruppamento.appendRow(riga);
            visti[j].insert(testo);
        }
    }
}

// Compares position by position and cuts at the first difference: "casa" and "caso" differ at
// index 3 and give "cas". If the shorter text runs out first, it is itself the answer.
QString DlgAnalizzaDati::TrovaMassimaStringaInizio(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return QString();
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (a.at(i) != b.at(i))
            return a.left(i);
    }
    return a.size() < b.size() ? a : b;
}

// Cell j + 1 of a row holds the length of the common run ending at the current character of a and
// at b[j]; a match extends the run found one step back in both texts. For "xabc" and "zabd" the
// cell reaches 2 at b[2], so best is 2, bestEnd is 2 and mid(1, 2) returns "ab".
QString DlgAnalizzaDati::TrovaMassimaStringaComune(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return QString();
    // Only the previous row of the classic table is needed: two rows over
    // b keep the memory proportional to one text, not to the product.
    const int lb = b.size();
    std::vector<int> prev(size_t(lb) + 1, 0);
    std::vector<int> cur(size_t(lb) + 1, 0);
    int best = 0;
    int bestEnd = 0;
    for (int i = 0; i < a.size(); ++i) {
        cur[0] = 0;
        const QChar ca = a.at(i);
        for (int j = 0; j < lb; ++j) {
            if (ca == b.at(j)) {
                const int v = prev[size_t(j)] + 1;
                cur[size_t(j) + 1] = v;
                // The strict comparison keeps the first run of a given length; with >= the last
                // one would win.
                if (v > best) {
                    best = v;
                    bestEnd = j;
                }
            } else {
                cur[size_t(j) + 1] = 0;
            }
        }
        // After the swap cur holds stale lengths from two rows back. That is harmless only because
        // the inner loop writes every cell, with 0 on a mismatch.
        prev.swap(cur);
    }
    if (best == 0)
        return QString();
    return b.mid(bestEnd - best + 1, best);
}

QStringList DlgAnalizzaDati::testiSelezionati() const
{
    QStringList testi;
    const QAbstractItemModel *shown = ui->tableView->model();
    for (const QModelIndex &idx : ui->tableView->selectionModel()->selectedIndexes())
        testi.append(shown->data(idx, Qt::DisplayRole).toString());
    return testi;
}

// Adds an "equals" operation whose column is that of the current cell and whose values are the
// texts of all selected cells, duplicates included. Without a current cell nothing changes.
void DlgAnalizzaDati::aggiungiUguale(int tipo)
{
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    // Stored before the filter runs, because filtering can move or remove the row;
    // on_btnAnnulla_clicked takes it back to restore the place.
    m_posizioni.push(qMakePair(current.row(), current.column()));
    OperazioneFiltroDati op;
    op.tipo = tipo;
    op.confronto = OperazioneFiltroDati::Uguale;
    op.valori = testiSelezionati();
    op.colonna = current.column();
    m_filtro.append(op);
    ApplicaFiltro();
}

// Suggests a text by folding the selected ones pairwise through the common-beginning or
// common-part helper, then lets the user confirm it. For "casale", "casa" and "caso" the beginning
// shrinks from "casale" to "casa" to "cas". Refusing the prompt leaves both the filter and the
// stored positions untouched.
void DlgAnalizzaDati::aggiungiConProposta(int tipo, int confronto, const QString &prompt)
{
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    const QStringList testi = testiSelezionati();
    QString proposta;
    for (int i = 0; i < testi.size(); ++i) {
        if (i == 0) {
            proposta = testi.at(0);
        } else {
            proposta = confronto == OperazioneFiltroDati::IniziaPer ? TrovaMassimaStringaInizio(proposta, testi.at(i))
                                                                     : TrovaMassimaStringaComune(proposta, testi.at(i));
        }
        // Both helpers return an empty text for an empty input, so further texts could not bring
        // anything back.
        if (proposta.isEmpty())
            break;
    }
    if (!InputDialog::InputText(prompt, proposta, this))
        return;
    m_posizioni.push(qMakePair(current.row(), current.column()));
    OperazioneFiltroDati op;
    op.tipo = tipo;
    op.confronto = confronto;
    op.valori = QStringList{proposta};
    op.colonna = current.column();
    m_filtro.append(op);
    ApplicaFiltro();
}

// Leaves the grouped state. The flag is cleared before ApplicaFiltro so that the "Raggruppato"
// line disappears from the list; the operations themselves are kept.
void DlgAnalizzaDati::mostraProxy()
{
    ui->tableView->setModel(m_proxy);
    m_raggruppato = false;
    ApplicaFiltro();
}

// Writes one line per selected cell, even for cells of the same row, unlike the tabular copy of
// the whole table.
void DlgAnalizzaDati::on_contextMenu_copy()
{
    QString testo;
    const QAbstractItemModel *shown = ui->tableView->model();
    for (const QModelIndex &idx : ui->tableView->selectionModel()->selectedIndexes()) {
        if (!testo.isEmpty())
            testo += QLatin1Char('\n');
        testo += shown->data(idx, Qt::DisplayRole).toString();
    }
    QApplication::clipboard()->setText(testo, QClipboard::Clipboard);
}

void DlgAnalizzaDati::on_textFilterInputTimer_timeout()
{
    // A search text at the end of the list is replaced by the new one, so typing doesn't pile up
    // operations. One that has since been followed by another operation stays in place.
    if (!m_filtro.isEmpty() && m_filtro.last().colonna == -1)
        m_filtro.removeLast();
    OperazioneFiltroDati op;
    op.tipo = OperazioneFiltroDati::Visualizza;
    op.confronto = OperazioneFiltroDati::Contiene;
    op.valori = QStringList{ui->lineEditTestoFiltro->text()};
    op.colonna = -1;
    m_filtro.append(op);
    ApplicaFiltro();
}

// Separators go between items and not after them: the lines {a, b} and {c} give "a", tab, "b",
// newline, "c", with no newline at the end.
QString DlgAnalizzaDati::TestoTabella(const QList<QStringList> &lines)
{
    QString out;
    for (int l = 0; l < lines.size(); ++l) {
        if (l > 0)
            out += QLatin1Char('\n');
        const QStringList &fields = lines.at(l);
        for (int f = 0; f < fields.size(); ++f) {
            if (f > 0)
                out += QLatin1Char('\t');
            const QString &field = fields.at(f);
            if (field.contains(QLatin1Char('\n'))) {
                // A quoted field with its own quotes doubled, so that a
                // reader of delimited text gets the field back whole.
                QString q = field;
                q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                out += QLatin1Char('"') + q + QLatin1Char('"');
            } else {
                out += field;
            }
        }
    }
    return out;
}

QString DlgAnalizzaDati::HtmlTabella(const QList<QStringList> &lines)
{
    QString out = QStringLiteral("<html><body><table>");
    for (const QStringList &fields : lines) {
        out += QStringLiteral("<tr>");
        for (const QString &field : fields)
            out += QStringLiteral("<td>") + CStringConversione::StringToHTMLText(field) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table></body></html>");
    return out;
}

QByteArray DlgAnalizzaDati::RtfTabella(const QList<QStringList> &lines)
{
    // Backslashes and braces are escaped (an unescaped brace would open or
    // close a group of the document); units above 255 are written as \u
    // with the signed 16-bit value RTF readers expect, then "?" as the
    // substitute for readers without Unicode.
    auto rtfField = [](const QString &field) {
        QString out;
        for (const QChar ch : field) {
            const ushort u = ch.unicode();
            if (ch == QLatin1Char('\\'))
                out += QStringLiteral("\\\\");
            else if (ch == QLatin1Char('{'))
                out += QStringLiteral("\\{");
            else if (ch == QLatin1Char('}'))
                out += QStringLiteral("\\}");
            else if (u >= 1 && u <= 255)
                out += ch;
            else
                out += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        }
        return out;
    };
    QString out = QStringLiteral("{\\rtf1 \\ansi ");
    for (const QStringList &fields : lines) {
        out += QStringLiteral("\\trowd \n");
        for (const QString &field : fields) {
            out += QStringLiteral("\\intbl ");
            const QString r = rtfField(field);
            if (!r.isEmpty())
                out += r + QLatin1Char(' ');
            out += QStringLiteral("\\cell \n");
        }
        out += QStringLiteral("\\row \n");
    }
    out += QLatin1Char('}');
    // Loses nothing, since every unit above 255 has already been turned into ASCII escapes.
    return out.toLatin1();
}

// Copies the header and all rows of the proxy, whatever is selected and even while the view shows
// the groups. The three text forms are built from the same lines, so they can't disagree.
void DlgAnalizzaDati::on_btnCopyToClipboard_clicked()
{
    QList<QStringList> lines;
    const int columns = m_proxy->columnCount();
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header.append(m_proxy->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines.append(header);
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line.append(m_proxy->data(m_proxy->index(r, c), Qt::DisplayRole).toString());
        lines.append(line);
    }
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("zelAppName"), QCoreApplication::applicationName().toLatin1());
    mime->setData(QStringLiteral("zelAppPid"), QByteArray::number(QCoreApplication::applicationPid()));
    mime->setData(QStringLiteral("zelTableId"), QByteArray::number(m_tableId));
    mime->setText(TestoTabella(lines));
    mime->setHtml(HtmlTabella(lines));
    mime->setData(QStringLiteral("text/rtf"), RtfTabella(lines));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

void DlgAnalizzaDati::on_btnRaggruppa_clicked()
{
    if (m_raggruppato || !ui->tableView->currentIndex().isValid())
        return;
    m_raggruppato = true;
    ApplicaFiltro();
    // The columns must be collected before setModel, which gives the view a new, empty selection.
    QList<int> columns;
    for (const QModelIndex &idx : ui->tableView->selectionModel()->selectedIndexes()) {
        if (!columns.contains(idx.column()))
            columns.append(idx.column());
    }
    // Selection order depends on how the user picked the cells; sorting makes the scan order, and
    // the leftmost column as sort key, independent of it.
    std::sort(columns.begin(), columns.end());
    RaggruppaDati(m_proxy, columns);
    ui->tableView->setModel(&m_raggruppamento);
    if (!columns.isEmpty())
        ui->tableView->sortByColumn(columns.first(), Qt::AscendingOrder);
}

void DlgAnalizzaDati::on_btnEspandi_clicked()
{
    mostraProxy();
}

void DlgAnalizzaDati::on_btnEspandiTutti_clicked()
{
    mostraProxy();
}

void DlgAnalizzaDati::on_btnVisualizza_clicked()
{
    aggiungiUguale(OperazioneFiltroDati::Visualizza);
}

void DlgAnalizzaDati::on_btnVisualizzaInizianoPer_clicked()
{
    aggiungiConProposta(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::IniziaPer,
                        QStringLiteral("Visualizze stringhe che iniziano per:"));
}

void DlgAnalizzaDati::on_btnVisualizzaContengono_clicked()
{
    aggiungiConProposta(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::Contiene,
                        QStringLiteral("Visualizze stringhe che contengono:"));
}

void DlgAnalizzaDati::on_btnNascondi_clicked()
{
    aggiungiUguale(OperazioneFiltroDati::Nascondi);
}

void DlgAnalizzaDati::on_btnNascondiInizianoPer_clicked()
{
    aggiungiConProposta(OperazioneFiltroDati::Nascondi, OperazioneFiltroDati::IniziaPer,
                        QStringLiteral("Nascondi stringhe che iniziano per:"));
}

void DlgAnalizzaDati::on_btnNascondiContengono_clicked()
{
    aggiungiConProposta(OperazioneFiltroDati::Nascondi, OperazioneFiltroDati::Contiene,
                        QStringLiteral("Nascondi stringhe che contengono:"));
}

// Undoes one step per click: grouping first, with the filter kept, then the last operation of the
// list.
void DlgAnalizzaDati::on_btnAnnulla_clicked()
{
    if (m_raggruppato) {
        mostraProxy();
        return;
    }
    if (m_filtro.isEmpty())
        return;
    m_filtro.removeLast();
    ApplicaFiltro();
    if (!m_posizioni.isEmpty()) {
        const QPair<int, int> pos = m_posizioni.pop();
        // The index is built after the filter has been applied again, because the stored row and
        // column refer to the wider table.
        const QModelIndex idx = ui->tableView->model()->index(pos.first, pos.second);
        ui->tableView->setCurrentIndex(idx);
        ui->tableView->scrollTo(idx, QAbstractItemView::EnsureVisible);
    }
}

void DlgAnalizzaDati::on_btnRipristina_clicked()
{
    m_raggruppato = false;
    m_filtro.clear();
    ui->tableView->setModel(m_proxy);
    ApplicaFiltro();
}

void DlgAnalizzaDati::on_btnRimuovi_clicked()
{
}

void DlgAnalizzaDati::on_lineEditTestoFiltro_textChanged(const QString &)
{
    m_timer.start();
}

void DlgAnalizzaDati::on_tableView_customContextMenuRequested(const QPoint &pos)
{
    // A stack object is enough because exec() blocks until the menu closes, and the chosen slot
    // runs within that call.
    QMenu menu(this);
    aggiungiMenu(&menu);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copia"), this, &DlgAnalizzaDati::on_contextMenu_copy);
    // The position comes in the viewport's coordinates; moved past the
    // headers so that the menu opens near the clicked cell.
    QPoint p = pos;
    // With a vertical header 30 wide and a horizontal one 24 high, a click at (100, 50) opens the
    // menu at (120, 64) of the view, 10 pixels up and left of the pointer.
    p.rx() += ui->tableView->verticalHeader()->width() - 10;
    p.ry() += ui->tableView->horizontalHeader()->height() - 10;
    menu.exec(ui->tableView->mapToGlobal(p));
}

// Replaces the current operations with the predefined ones instead of adding to them. The range
// check covers an invalid index, whose row is -1.
void DlgAnalizzaDati::on_listViewFiltriPredefiniti_doubleClicked(const QModelIndex &index)
{
    if (index.row() < 0 || index.row() >= m_predefiniti.size())
        return;
    m_filtro = m_predefiniti.at(index.row());
    ApplicaFiltro();
}
