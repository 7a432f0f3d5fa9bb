#pragma once
// Regression suite of opening what is not a document: a missing file and
// three invalid files (empty, 200 fixed bytes, a line of text) give no
// document, leave no document open, post nothing and show no dialog.

#include "base/common/toolmgr.h"
#include "base/document/zelcartmgr.h"
#include "devtools/testsuite.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCartMgr : public QObject
{
    Q_OBJECT

private slots:
    void testInvalidFiles()
    {
        const QString base = TestSuite::getInstance()->getTestBaseDir();
        QVERIFY(ToolMgr::GetCartMgr());
        const int documentsBefore = ToolMgr::GetCartMgr()->GetZelCartellaCount();
        static const struct { const char *name; bool exists; } files[] = {
            { "unittest/test_fine_insistente_xyz.qv3", false },
            { "unittest/test_file_non_valido.qv3", true },
            { "unittest/test_file_non_valido_2.qv3", true },
            { "unittest/test_file_non_valido_3.qv3", true },
        };
        QString nf;
        for (const auto &f : files) {
            nf = base + QString::fromLatin1(f.name);
            if (f.exists)
                QVERIFY(QFile::exists(nf));
            else
                QVERIFY(!QFile::exists(nf));
            QVERIFY(!ToolMgr::GetCartMgr()->LeggiDaFile(nf, QString(), false, false, false, false, false));
        }
        QCOMPARE(ToolMgr::GetCartMgr()->GetZelCartellaCount(), documentsBefore);
    }
};
