// Times the table model as a grid uses it: a table of 100,000 rows and 12
// columns (texts, numbers, amounts, dates; styled, error and negative
// rows). One screen is 40 rows by 12 columns: per cell the roles a styled
// delegate asks (display, decoration, font, alignment, background,
// foreground, check state) plus ColumnRole and NewPageRole, and the header
// data of the 52 visible sections; measured at the top, middle and end of
// the table. Prints the time of model work per screen.
//
// Then the same table in a 1280 x 800 grid (ZelTableView drawn by
// ZelDelegate), rendered offscreen at the top, middle and end after
// scrollTo: the time of one painted screen, the part of it spent in the
// model, and the rows the paint asked the model for against the rows on
// the screen.
#include "base/app/toolmgrstart.h"
#include "base/data/stileriga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/widgets/zeldelegate.h"
#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// This is also the length of the column type array in main, so changing it means changing the
// initialisers there.
const int kColumns = 12;
const int kScreenRows = 40;

// Asks the model for one full screen and returns how many answers were valid. With 40 rows and 12
// columns that is 40 x 12 x 9 cell calls, 40 x 6 row header calls and 12 x 6 column header calls,
// 4,632 in all. The caller prints the count, so a model that suddenly answers less shows up beside
// the time.
int screen(ZelTableModel &model, int firstRow)
{
    static const int cellRoles[] = { Qt::DisplayRole,      Qt::DecorationRole, Qt::FontRole,
                                     Qt::TextAlignmentRole, Qt::BackgroundRole, Qt::ForegroundRole,
                                     Qt::CheckStateRole,   ZelTableModel::ColumnRole, ZelTableModel::NewPageRole };
    static const int headerRoles[] = { Qt::DisplayRole, Qt::DecorationRole, Qt::FontRole, Qt::TextAlignmentRole,
                                       Qt::BackgroundRole, Qt::ForegroundRole };
    int valid = 0;
    // The range is not checked against the row count, so the caller has to pick a start that
    // leaves room for a whole screen.
    for (int r = firstRow; r < firstRow + kScreenRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QModelIndex index = model.index(r, c);
            for (int role : cellRoles)
                valid += model.data(index, role).isValid() ? 1 : 0;
        }
        for (int role : headerRoles)
            valid += model.headerData(r, Qt::Vertical, role).isValid() ? 1 : 0;
    }
    for (int c = 0; c < kColumns; ++c)
        for (int role : headerRoles)
            valid += model.headerData(c, Qt::Horizontal, role).isValid() ? 1 : 0;
    return valid;
}

// The table model with a stopwatch: the time spent answering data and
// header data, and the rows asked for.
class TimedModel : public ZelTableModel
{
public:
    TimedModel(ZDTabDati *table)
        : ZelTableModel(table, nullptr)
    {
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        QElapsedTimer t;
        t.start();
        // The qualified call reaches the real model; an unqualified one would call this override
        // again without end.
        QVariant v = ZelTableModel::data(index, role);
        nanos += t.nsecsElapsed();
        note(index.row());
        return v;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        QElapsedTimer t;
        t.start();
        QVariant v = ZelTableModel::headerData(section, orientation, role);
        nanos += t.nsecsElapsed();
        // Only vertical sections are row numbers. Noting a column section as well would pull
        // firstRow down to 0 whenever the column headers are painted.
        if (orientation == Qt::Vertical)
            note(section);
        return v;
    }
    // Starts a new measurement. The extreme start values let the first noted row replace both
    // bounds; if no row is asked for they stay at INT_MAX and -1.
    void reset()
    {
        nanos = 0;
        firstRow = INT_MAX;
        lastRow = -1;
    }
    void note(int row) const
    {
        firstRow = qMin(firstRow, row);
        lastRow = qMax(lastRow, row);
    }
    // The counters are mutable because data and headerData are const in the base class but have to
    // update them.
    mutable qint64 nanos = 0;
    mutable int firstRow = INT_MAX;
    mutable int lastRow = -1;
};

// Expects a running QApplication and a filled table; n is the number of filled rows. The model is
// declared before the view, so the view is destroyed first and never points to a dead model.
void paintedScreens(ZDTabDati *table, int n)
{
    TimedModel model(table);
    ZelTableView view;
    // setItemDelegate does not take ownership; the view frees the delegate because it is its
    // parent.
    auto *delegate = new ZelDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(1280, 800);
    view.show();
    // Lets the show and resize events through, so that scrollTo works on a view that is already
    // laid out.
    QApplication::processEvents();
    const int starts[] = { 0, n / 2, n };
    const char *names[] = { "top", "middle", "end" };
    const int rounds = 20;
    for (int s = 0; s < 3; ++s) {
        view.scrollTo(model.index(starts[s], 0), s == 2 ? QAbstractItemView::PositionAtBottom
                                                        : QAbstractItemView::PositionAtTop);
        // Scrolling may leave events and repaints pending; they are handled here, before the first
        // timed grab.
        QApplication::processEvents();
        std::vector<qint64> paints, modelTimes;
        int firstAsked = INT_MAX, lastAsked = -1;
        for (int k = 0; k < rounds; ++k) {
            model.reset();
            QElapsedTimer t;
            t.start();
            // grab renders the widget before it returns, so the elapsed time covers the whole
            // paint, including the calls into the timed model.
            const QPixmap shot = view.grab();
            paints.push_back(t.nsecsElapsed());
            modelTimes.push_back(model.nanos);
            // The bounds are widened over all rounds, so a single round that asks for a row too
            // far is enough to be reported.
            firstAsked = qMin(firstAsked, model.firstRow);
            lastAsked = qMax(lastAsked, model.lastRow);
            if (shot.isNull())
                std::printf("empty grab\n");
        }
        // Sorting puts the median at index 10 of 20 and the worst at the back. The two lists are
        // sorted separately, so a paint median and a model median may come from different rounds.
        std::sort(paints.begin(), paints.end());
        std::sort(modelTimes.begin(), modelTimes.end());
        const int firstShown = view.rowAt(0);
        int lastShown = view.rowAt(view.viewport()->height() - 1);
        // rowAt gives -1 when the bottom pixel lies below the last row; the last row of the model
        // is then the last one shown.
        if (lastShown < 0)
            lastShown = model.rowCount() - 1;
        std::printf("grid at %-6s: paint median %7.3f ms, worst %7.3f ms; model work median %6.3f ms, worst %6.3f ms;"
                    " rows asked %d-%d, rows on screen %d-%d%s\n",
                    names[s], paints[paints.size() / 2] / 1e6, paints.back() / 1e6,
                    modelTimes[modelTimes.size() / 2] / 1e6, modelTimes.back() / 1e6, firstAsked, lastAsked,
                    firstShown, lastShown,
                    (firstAsked >= firstShown && lastAsked <= lastShown) ? "" : "  (ROWS OUTSIDE THE SCREEN)");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before the QApplication is built, since its constructor loads the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sends the standard paths to test folders, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    OpzioniCreaCartella options;
    // A fixed locale keeps formatted numbers and dates, and so the work per cell, the same on
    // every machine.
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    auto *table = new ZDTabDati(&doc, 100);
    table->SetSaveData(true);
    table->SetAppendRighe(true);
    doc.AddZelDataUnit(table);
    ColonnaList fields = table->GetColonnaList();
    const qint32 kinds[kColumns] = { TVC_Testo, TVC_Testo,   TVC_Data,    TVC_Numero,  TVC_Importo, TVC_Importo,
                                     TVC_Testo, TVC_Importo, TVC_Numero,  TVC_Data,    TVC_Testo,   TVC_Importo };
    // Column c gets the field number 1000 + c, the same formula that fills the rows below; the two
    // must stay in step.
    for (int c = 0; c < kColumns; ++c) {
        TipoColonna column(QStringLiteral("Col%1").arg(c), 1000 + c, TipoDefCampo(kinds[c]), 200);
        column.intestazione1 = QStringLiteral("Column %1").arg(c);
        if (c == 4)
            column.intestazione2 = QStringLiteral("2024");
        if (c == 5)
            column.stileNr = StileRiga::StileBold;
        fields.ColonnaInsertAt(column, -1);
    }
    table->VisteList().ColonnaListSet(fields);
    RigaList *rows = table->GetRigaList();
    for (int i = 0; i < n; ++i) {
        TipoRiga row;
        for (int c = 0; c < kColumns; ++c) {
            QString value;
            // Values depend on the row number alone, so runs can be compared. Row 13 gets the date
            // 20240214: month 1 + 13 % 12 = 2, day 1 + 13 % 28 = 14. Days stop at 28, which is
            // valid in every month. Odd rows get negative amounts, such as -3.25 for row 3.
            switch (kinds[c]) {
            case TVC_Testo: value = QStringLiteral("Text %1 of row %2").arg(c).arg(i); break;
            case TVC_Data: value = QStringLiteral("2024%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')); break;
            case TVC_Numero: value = QString::number(i % 977); break;
            default: value = QString::number((i % 2 ? -1 : 1) * (i % 100000)) + QStringLiteral(".25"); break;
            }
            row.CampoDatiSet(1000 + c, value);
        }
        if (i % 7 == 0)
            row.stile = StileRiga::StileNrCreate(120, true, false);
        // The error type alternates with the parity of the row: row 11 gets 2, row 22 gets 1. Row
        // 0 and every 77th row carry both the style and an error.
        if (i % 11 == 0)
            row.tipoErrore = 1 + i % 2;
        rows->AddRiga(row, true);
    }

    // A plain model without the stopwatch, so its figures do not include the cost of a timer
    // around each call.
    ZelTableModel model(table, nullptr);
    // The last start makes the screen end at row n, one past the filled rows: 99,961 to 100,000
    // for the default size. Small tables are clamped to start at 0.
    const int starts[] = { 0, n / 2, qMax(0, n + 1 - kScreenRows) };
    const char *names[] = { "top", "middle", "end" };
    const int rounds = 50;
    for (int s = 0; s < 3; ++s) {
        std::vector<qint64> times;
        int valid = 0;
        for (int k = 0; k < rounds; ++k) {
            QElapsedTimer t;
            t.start();
            valid += screen(model, starts[s]);
            times.push_back(t.nsecsElapsed());
        }
        std::sort(times.begin(), times.end());
        // valid adds up all 50 rounds, so dividing by rounds gives the answers of one screen.
        std::printf("screen at %-6s (row %6d): median %7.3f ms, worst %7.3f ms per screen (%d answers)\n", names[s],
                    starts[s], times[times.size() / 2] / 1e6, times.back() / 1e6, valid / rounds);
    }
    paintedScreens(table, n);
    ToolMgr::Stop();
    return 0;
}
