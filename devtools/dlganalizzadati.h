#pragma once
// A developer dialog over any table model: narrow the rows down with show
// and hide operations built from the selected cells or from a search text,
// pick a predefined filter, group the rows by the texts of chosen columns,
// and copy the selected cells or the whole filtered table. Its texts are
// fixed Italian developer texts and go through no translation; its title
// and start-up column widths suit the translation data model.

#include "devtools/analizzadatiproxymodel.h"

#include <QtCore/QPair>
#include <QtCore/QStack>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QDialog>

#include <memory>

class QMenu;
class QMimeData;
namespace Ui {
class DlgAnalizzaDati;
}

class DlgAnalizzaDati : public QDialog
{
    Q_OBJECT
public:
    // The dialog keeps a pointer to the model and never changes it.
    explicit DlgAnalizzaDati(QAbstractItemModel &model, QWidget *parent = nullptr);
    ~DlgAnalizzaDati() override;

    void AddFiltroPredefinito(const QString &name, const QList<OperazioneFiltroDati> &filtro);
    void SetFiltro(const QList<OperazioneFiltroDati> &filtro);
    void ApplicaFiltro();
    QList<OperazioneFiltroDati> Filtro() const { return m_filtro; }
    bool IsRaggruppato() const { return m_raggruppato; }

    // Fills the grouping model with one row per distinct text of each
    // grouped column (first appearance first), "*" in the other columns.
    // A column outside the model leaves the grouping model as it is.
    void RaggruppaDati(QAbstractItemModel *model, const QList<int> &columns);
    QStandardItemModel *ModelloRaggruppamento() { return &m_raggruppamento; }
    QStandardItemModel *ModelloFiltri() { return &m_listaFiltri; }
    AnalizzaDatiProxyModel *Proxy() const { return m_proxy; }

    // The longest common beginning of two texts (letter case counts).
    static QString TrovaMassimaStringaInizio(const QString &a, const QString &b);
    // The longest common part of two texts; of several of that length the
    // first met wins. Memory stays proportional to the shorter text.
    static QString TrovaMassimaStringaComune(const QString &a, const QString &b);

    // The clipboard forms of the filtered table: plain text (tab-separated),
    // HTML and RTF, built over the header line and the proxy's rows.
    static QString TestoTabella(const QList<QStringList> &lines);
    static QString HtmlTabella(const QList<QStringList> &lines);
    static QByteArray RtfTabella(const QList<QStringList> &lines);

    // The menu of the drop-down button and of the table's context menu.
    QMenu *MenuAggiungi() const { return m_menuAggiungi; }

protected slots:
    void on_contextMenu_copy();
    void on_textFilterInputTimer_timeout();

private slots:
    void on_btnCopyToClipboard_clicked();
    void on_btnRaggruppa_clicked();
    void on_btnEspandi_clicked();
    void on_btnEspandiTutti_clicked();
    void on_btnVisualizza_clicked();
    void on_btnVisualizzaInizianoPer_clicked();
    void on_btnVisualizzaContengono_clicked();
    void on_btnNascondi_clicked();
    void on_btnNascondiInizianoPer_clicked();
    void on_btnNascondiContengono_clicked();
    void on_btnAnnulla_clicked();
    void on_btnRipristina_clicked();
    void on_btnRimuovi_clicked();
    void on_lineEditTestoFiltro_textChanged(const QString &text);
    void on_tableView_customContextMenuRequested(const QPoint &pos);
    void on_listViewFiltriPredefiniti_doubleClicked(const QModelIndex &index);

private:
    void aggiungiMenu(QMenu *menu);
    QStringList testiSelezionati() const;
    void aggiungiUguale(int tipo);
    void aggiungiConProposta(int tipo, int confronto, const QString &prompt);
    void mostraProxy();

    std::unique_ptr<Ui::DlgAnalizzaDati> ui;
    QAbstractItemModel *m_model;
    AnalizzaDatiProxyModel *m_proxy = nullptr;
    QStandardItemModel m_raggruppamento;
    QStandardItemModel m_listaFiltri;
    QStandardItemModel m_listaPredefiniti;
    QList<OperazioneFiltroDati> m_filtro;
    QList<QList<OperazioneFiltroDati>> m_predefiniti;
    QStack<QPair<int, int>> m_posizioni;
    bool m_raggruppato = false;
    QTimer m_timer;
    QMenu *m_menuAggiungi = nullptr;
    quint64 m_tableId;
};
