#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportview/layoutcontext.h"

namespace zt_layoutcontext {

using namespace Report;

// The messages of a layout are taken off its context once: an output that
// takes them after each run of a report gets each message once, never
// again with the next run's.
class tst_LayoutContext : public QObject
{
    Q_OBJECT
private slots:
    void messagesAreTakenOnce()
    {
        LayoutContext context;
        context.AddMessage(LayoutMsg(LayoutMsg::TEXT_CUT, QStringLiteral("first"), nullptr, 1));
        context.AddMessage(LayoutMsg(LayoutMsg::TEXT_CUT, QStringLiteral("first"), nullptr, 1));
        const QList<LayoutMsg> first = context.TakeMessages();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(1).GetDescrizione(), QStringLiteral("first"));
        QCOMPARE(first.at(1).GetDataRef(), qint64(1));
        QCOMPARE(context.GetMessages().size(), 0);

        context.AddMessage(LayoutMsg(LayoutMsg::CONTENT_DROPPED, QStringLiteral("second"), nullptr, 2));
        const QList<LayoutMsg> second = context.TakeMessages();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.at(0).GetCategory(), LayoutMsg::CONTENT_DROPPED);
        QCOMPARE(second.at(0).GetDescrizione(), QStringLiteral("second"));
        QCOMPARE(context.TakeMessages().size(), 0);
    }
};

} // namespace zt_layoutcontext

using zt_layoutcontext::tst_LayoutContext;

ZEL_TEST_GUILESS(tst_LayoutContext)
#include "tst_layoutcontext.moc"
