// The built-in suites, one registration line each: the class, its runner
// (Unit or Ui). The build makes every line a CI test "selftest.<Class>"
// (tests/CMakeLists.txt reads the lines that begin with ZEL_SELFTEST), so
// that no suite can be registered without running in CI.
#include "devtools/testsuite.h"

#include "devtools/cartmgr_test.h"
#include "devtools/qttararchive_test.h"
#include "devtools/reportstyle_test.h"
#include "devtools/reporttab_test.h"
#include "devtools/reportview_test.h"
#include "devtools/rss2_test.h"
#include "devtools/translations_test.h"

#include "devtools/base/cryptstring_test.h"
#include "devtools/base/strurigheestrai_test.h"
#include "devtools/base/tipocampoconparti_test.h"
#include "devtools/base/zelext_test.h"
#include "devtools/base/zelpairmodel_test.h"
#include "devtools/system/base32_test.h"
#include "devtools/system/carrotonda_test.h"
#include "devtools/system/cdate_test.h"
#include "devtools/system/cdecimal_test.h"
#include "devtools/system/cfile_test.h"
#include "devtools/system/ctime_test.h"
#include "devtools/system/cversion_test.h"
#include "devtools/system/langdll_test.h"
#include "devtools/system/md5_test.h"
#include "devtools/system/xmlserialiser_test.h"
#include "devtools/zelapp/datiselezionaperiodo_test.h"
#include "devtools/zelapp/variabileflags_test.h"
#include "devtools/system/cstringnumero_test.h"
#include "devtools/system/cstringw_test.h"

// Script filters, script objects and dialogs, the converter, labels.
#include "devtools/zelapp/scriptconverter_test.h"
#include "devtools/zelapp/scriptfilter_test.h"
#include "devtools/zelapp/scriptobjects_test.h"
#include "devtools/zelapp/scriptui_test.h"
#include "devtools/zelapp/strustampaetichette_test.h"
// Double-entry, statement, exchange-rate, VAT-row, command-line and archive suites.
#include "devtools/base/apptool_test.h"
#include "devtools/base/ru2app_test.h"
#include "devtools/zelapp/cb_archiviato_parametri_test.h"
#include "devtools/zelapp/contdoppia_test.h"
#include "devtools/zelapp/reportbilancio_test.h"
#include "devtools/zelapp/reportsezionidoppiajc_test.h"
#include "devtools/zelapp/storicocambi_test.h"
#include "devtools/zelapp/tipocalciva_test.h"
// Compositions and the table model's clipboard, on books the program made.
#include "devtools/preferiti_test.h"
#include "devtools/zeltablemodel_test.h"

// User-interface suites of the live windows: typing into the cell editor,
// the timings of a large book.
#include "devtools/bigdata_test.h"
#include "devtools/zellineedit_test.h"

#define ZEL_SELFTEST(Class, Kind)                                                                            \
    TestSuite::registerTest(QStringLiteral(#Class), TestSuite::Kind, []() -> QObject * { return new Class; })

void registerBuiltinSelfTests()
{
ZEL_SELFTEST(TestCTime, Unit);
ZEL_SELFTEST(TestBase32, Unit);
ZEL_SELFTEST(TestCFile, Unit);
ZEL_SELFTEST(TestCProgrVersionNum, Unit);
ZEL_SELFTEST(TestMd5, Unit);
ZEL_SELFTEST(TestCDecimal, Unit);
ZEL_SELFTEST(TestCArrotonda, Unit);
ZEL_SELFTEST(TestCStringNumero, Unit);
ZEL_SELFTEST(TestCDate, Unit);
ZEL_SELFTEST(TestCStringW, Unit);
ZEL_SELFTEST(TestXmlSerialiser, Unit);
ZEL_SELFTEST(TestVariabileFlags, Unit);
ZEL_SELFTEST(TestTipoConPartiInfo, Unit);
ZEL_SELFTEST(TestDatiSelezionaPeriodo, Unit);
ZEL_SELFTEST(TestZelPairModel, Unit);
ZEL_SELFTEST(TestStruRigheEstrai, Unit);
ZEL_SELFTEST(TestAppExtention, Unit);
ZEL_SELFTEST(TestCryptString, Unit);
ZEL_SELFTEST(TestTextFormat, Unit);
ZEL_SELFTEST(TestCssLength, Unit);
ZEL_SELFTEST(TestTextView, Unit);
ZEL_SELFTEST(TestRss2File, Unit);
ZEL_SELFTEST(TestRss2Channel, Unit);
ZEL_SELFTEST(TestRss2Item, Unit);
ZEL_SELFTEST(TestRss2Enclosure, Unit);
ZEL_SELFTEST(TestQtTarArchive, Unit);
ZEL_SELFTEST(TestCartMgr, Unit);
ZEL_SELFTEST(TestLangDll, Unit);
ZEL_SELFTEST(TestTranslations, Unit);
// Script filters, script objects and dialogs, the converter, labels.
ZEL_SELFTEST(TestScriptFilter, Unit);
ZEL_SELFTEST(TestScriptConverter, Unit);
ZEL_SELFTEST(TestScriptObjects, Unit);
ZEL_SELFTEST(TestScriptObjectsContaBase, Unit);
ZEL_SELFTEST(TestScriptUi, Unit);
ZEL_SELFTEST(TestStruStampaEtichette, Unit);
// Double-entry, statement, exchange-rate, VAT-row, command-line and archive suites.
ZEL_SELFTEST(TestContDoppia, Unit);
ZEL_SELFTEST(TestReportSezioniDoppiaJC, Unit);
ZEL_SELFTEST(TestReportBilancio, Unit);
ZEL_SELFTEST(TestStoricoCambi, Unit);
ZEL_SELFTEST(TestTipoCalcIva, Unit);
ZEL_SELFTEST(TestRu2App, Unit);
ZEL_SELFTEST(TestAppTool, Unit);
ZEL_SELFTEST(TestCB_ArchiviaTo_parametri, Unit);
// Compositions and the table model's clipboard.
ZEL_SELFTEST(TestPreferiti, Unit);
ZEL_SELFTEST(TestZelTableModel, Unit);
// User-interface suites of the live windows.
ZEL_SELFTEST(TestZelLineEdit, Ui);
ZEL_SELFTEST(TestBigData, Ui);
}
