#pragma once
// Built-in suite of the command-line open: the batch program "zelmar"
// beside the running executable is started as a child with "-cmd=file_open",
// the document and "-cmd_exit=1", and must end by itself with the command's
// result code: 0 for the book whose name holds accented letters, the code
// of a file that cannot be opened for a missing one and the code of an
// unknown command for a mistyped command, so that a child that ignored its
// command could not pass. The child runs with its own temporary home and
// settings folders, without network, and is killed after 60 seconds.

#include "base/document/cmdexecute_param.h"
#include "devtools/testsuite.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class TestRu2App : public QObject
{
    Q_OBJECT

private slots:
    void testCmdLineApriFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("expected");
        // The name in precomposed form, as the test data folder holds it.
        QTest::newRow("accented name") << QStringLiteral("file_open")
                                       << QString::fromUtf8("unittest/test_apri_file_con_\xc3\xa9\xc3\xa0\xc3\xa8_accenti.qv3")
                                       << int(CmdExecuteCodici::ERR_NONE);
        QTest::newRow("missing file") << QStringLiteral("file_open")
                                      << QString::fromUtf8("unittest/test_apri_file_con_\xc3\xa9\xc3\xa0\xc3\xa8_assente.qv3")
                                      << int(CmdExecuteCodici::ERR_FILE);
        QTest::newRow("unknown command") << QStringLiteral("file_opem")
                                         << QString::fromUtf8("unittest/test_apri_file_con_\xc3\xa9\xc3\xa0\xc3\xa8_accenti.qv3")
                                         << int(CmdExecuteCodici::ERR_COMMAND);
    }

    void testCmdLineApriFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(int, expected);
        const QString path = TestSuite::getInstance()->getTestBaseDir() + file;
        QCOMPARE(QFileInfo::exists(path), expected != CmdExecuteCodici::ERR_FILE);

        const QString execFile = QCoreApplication::applicationDirPath() + QStringLiteral("/zelmar");
        QVERIFY2(QFileInfo(execFile).isExecutable(), qPrintable(execFile));
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QDir().mkpath(home.path() + QStringLiteral("/runtime"));
        QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(execFile, {QStringLiteral("-cmd=") + command, QStringLiteral("-cmd_file=") + path,
                               QStringLiteral("-cmd_exit=1"), QStringLiteral("-nonetwork")});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished(5000);
            QFAIL("the program did not end within 60 seconds");
        }
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
        QVERIFY2(child.exitCode() == expected,
                 qPrintable(QStringLiteral("exit code %1, expected %2: %3")
                                .arg(child.exitCode())
                                .arg(expected)
                                .arg(QString::fromLocal8Bit(output))));
    }
};
