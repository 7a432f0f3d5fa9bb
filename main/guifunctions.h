// The functions of the GUI library (Qt Gui) that the batch program's code
// calls, by their linker names. The batch program defines each of them
// itself (main/guilibrary.cpp) and loads the library only when one is
// first called, so that a run that never draws or measures text starts
// without it and its dozen dependencies.
//
// A call to a function missing here still works: the linker then takes it
// from the library itself, which every run loads again at start (the test
// startup.batchlibs fails, naming libQt5Gui). To bring the list up to date
// after such a change, build zelmar with the list emptied and take the
// functions it imports from libQt5Gui:
//   nm -D --undefined-only build/bin/zelmar | awk '{print $2}' | sed 's/@.*//' | sort -u
// crossed with `nm -D --defined-only` of libQt5Gui.so.5 (type T only).
#pragma once

// clang-format off
#define ZEL_GUI_FUNCTIONS(X) \
    X(_ZN10QClipboard11setMimeDataEP9QMimeDataNS_4ModeE) \
    X(_ZN10QClipboard5clearENS_4ModeE) \
    X(_ZN10QTransformC1Edddddd) \
    X(_ZN12QFontMetricsC1ERK5QFont) \
    X(_ZN12QFontMetricsC1ERK5QFontP12QPaintDevice) \
    X(_ZN12QFontMetricsD1Ev) \
    X(_ZN12QKeySequenceC1ENS_11StandardKeyE) \
    X(_ZN12QKeySequenceC1ERKS_) \
    X(_ZN12QKeySequenceC1Eiiii) \
    X(_ZN12QKeySequenceC1Ev) \
    X(_ZN12QKeySequenceD1Ev) \
    X(_ZN13QFontDatabaseC1Ev) \
    X(_ZN13QTextDocument7setHtmlERK7QString) \
    X(_ZN13QTextDocumentC1EP7QObject) \
    X(_ZN13QTextDocumentD1Ev) \
    X(_ZN15QGuiApplication13primaryScreenEv) \
    X(_ZN15QGuiApplication17setOverrideCursorERK7QCursor) \
    X(_ZN15QGuiApplication21restoreOverrideCursorEv) \
    X(_ZN15QGuiApplication4fontEv) \
    X(_ZN15QGuiApplication7screensEv) \
    X(_ZN15QGuiApplication9clipboardEv) \
    X(_ZN16QDesktopServices7openUrlERK4QUrl) \
    X(_ZN4QPenC1ERK6QBrushdN2Qt8PenStyleENS3_11PenCapStyleENS3_12PenJoinStyleE) \
    X(_ZN4QPenC1ERKS_) \
    X(_ZN4QPenD1Ev) \
    X(_ZN5QFont12setPixelSizeEi) \
    X(_ZN5QFont12setPointSizeEi) \
    X(_ZN5QFont12setUnderlineEb) \
    X(_ZN5QFont8setStyleENS_5StyleE) \
    X(_ZN5QFont9setWeightEi) \
    X(_ZN5QFontC1ERK7QStringiib) \
    X(_ZN5QFontC1ERKS_) \
    X(_ZN5QFontC1Ev) \
    X(_ZN5QFontD1Ev) \
    X(_ZN5QFontaSERKS_) \
    X(_ZN5QIcon7addFileERK7QStringRK5QSizeNS_4ModeENS_5StateE) \
    X(_ZN5QIconC1Ev) \
    X(_ZN5QIconD1Ev) \
    X(_ZN6QBrushC1EN2Qt11GlobalColorENS0_10BrushStyleE) \
    X(_ZN6QBrushC1ERK6QColorN2Qt10BrushStyleE) \
    X(_ZN6QBrushD1Ev) \
    X(_ZN6QColor13setNamedColorERK7QString) \
    X(_ZN6QColorC1EN2Qt11GlobalColorE) \
    X(_ZN6QColoraSERKS_) \
    X(_ZN6QImage4loadERK7QStringPKc) \
    X(_ZN6QImage8fromDataEPKhiPKc) \
    X(_ZN6QImageC1Ev) \
    X(_ZN6QImageD1Ev) \
    X(_ZN7QCursorC1EN2Qt11CursorShapeE) \
    X(_ZN7QCursorD1Ev) \
    X(_ZN7QPixmap4loadERK7QStringPKc6QFlagsIN2Qt19ImageConversionFlagEE) \
    X(_ZN7QPixmapC1Ev) \
    X(_ZN7QPixmapD1Ev) \
    X(_ZN8QPainter11setClipRectERK6QRectFN2Qt13ClipOperationE) \
    X(_ZN8QPainter11setClippingEb) \
    X(_ZN8QPainter12setTransformERK10QTransformb) \
    X(_ZN8QPainter17setBackgroundModeEN2Qt6BGModeE) \
    X(_ZN8QPainter3endEv) \
    X(_ZN8QPainter5beginEP12QPaintDevice) \
    X(_ZN8QPainter6setPenERK4QPen) \
    X(_ZN8QPainter6setPenERK6QColor) \
    X(_ZN8QPainter7setFontERK5QFont) \
    X(_ZN8QPainter8drawTextERK7QPointFRK7QString) \
    X(_ZN8QPainter8fillRectERK6QRectFRK6QColor) \
    X(_ZN8QPainter9drawImageERK6QRectFRK6QImageS2_6QFlagsIN2Qt19ImageConversionFlagEE) \
    X(_ZN8QPainter9drawLinesEPK6QLineFi) \
    X(_ZN8QPainterC1Ev) \
    X(_ZN8QPainterD1Ev) \
    X(_ZNK10QClipboard4textENS_4ModeE) \
    X(_ZNK10QClipboard8mimeDataENS_4ModeE) \
    X(_ZNK12QFontMetrics10elidedTextERK7QStringN2Qt13TextElideModeEii) \
    X(_ZNK12QFontMetrics17horizontalAdvanceERK7QStringi) \
    X(_ZNK12QFontMetrics4sizeEiRK7QStringiPi) \
    X(_ZNK12QFontMetrics6ascentEv) \
    X(_ZNK12QFontMetrics6heightEv) \
    X(_ZNK12QFontMetrics7leadingEv) \
    X(_ZNK12QKeySequence7isEmptyEv) \
    X(_ZNK12QKeySequence8toStringENS_14SequenceFormatE) \
    X(_ZNK13QFontDatabase8familiesENS_13WritingSystemE) \
    X(_ZNK13QTextDocument11toPlainTextEv) \
    X(_ZNK5QFont10pointSizeFEv) \
    X(_ZNK5QFont5styleEv) \
    X(_ZNK5QFont6familyEv) \
    X(_ZNK5QFont6weightEv) \
    X(_ZNK5QFont9pixelSizeEv) \
    X(_ZNK5QFont9pointSizeEv) \
    X(_ZNK5QFontcv8QVariantEv) \
    X(_ZNK5QIconcv8QVariantEv) \
    X(_ZNK6QBrushcv8QVariantEv) \
    X(_ZNK6QColor3redEv) \
    X(_ZNK6QColor4blueEv) \
    X(_ZNK6QColor5alphaEv) \
    X(_ZNK6QColor5greenEv) \
    X(_ZNK6QColorcv8QVariantEv) \
    X(_ZNK6QColoreqERKS_) \
    X(_ZNK6QColorneERKS_) \
    X(_ZNK6QImage4saveEP9QIODevicePKci) \
    X(_ZNK6QImage4sizeEv) \
    X(_ZNK6QImage5widthEv) \
    X(_ZNK6QImage6heightEv) \
    X(_ZNK6QImage6isNullEv) \
    X(_ZNK7QScreen12physicalSizeEv) \
    X(_ZNK7QScreen19logicalDotsPerInchYEv) \
    X(_ZNK7QScreen8geometryEv) \
    X(_ZNK8QPainter14backgroundModeEv) \
    X(_ZNK8QPainter3penEv) \
    X(_ZNK8QPainter4fontEv) \
    X(_ZNK8QPainter8isActiveEv) \
    X(_ZNK8QPainter9transformEv)
// clang-format on
