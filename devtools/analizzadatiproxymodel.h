#pragma once
// The filter of the data-analysis dialog: an ordered list of operations,
// each showing or hiding the rows whose cell text equals, begins with or
// contains one of its values (letter case ignored), and the proxy that
// applies it to any table model. The first operation that rejects a row
// hides it; the empty list shows every row.

#include <QtCore/QList>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>

struct OperazioneFiltroDati
{
    enum Tipo { Nascondi = 1, Visualizza = 2 };
    enum Confronto { Uguale = 0, IniziaPer = 3, Contiene = 4 };

    int tipo = 0;          // Nascondi or Visualizza; any other value accepts every row
    int confronto = 0;     // Uguale, IniziaPer or Contiene
    QStringList valori;    // a row matches when it matches any one of them
    int colonna = -1;      // source column; negative: every column of the row

    bool operator==(const OperazioneFiltroDati &o) const
    {
        return tipo == o.tipo && confronto == o.confronto && valori == o.valori && colonna == o.colonna;
    }
};

class AnalizzaDatiProxyModel : public QSortFilterProxyModel
{
public:
    explicit AnalizzaDatiProxyModel(QObject *parent);

    // Replaces the filter and refilters every attached view at once.
    void SetFiltroDati(const QList<OperazioneFiltroDati> &filtro);
    QList<OperazioneFiltroDati> FiltroDati() const { return m_filtro; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool accetta(const OperazioneFiltroDati &op, int sourceRow, const QModelIndex &sourceParent) const;

    QList<OperazioneFiltroDati> m_filtro;
};
