#include "TApplication.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <vector>

#include "error_box_text.h"
#include "form_accessibility.h"
#include "form_faces.h"
#include "form_palette.h"
#include "quenvar/extended.h"
#include "quenvar/number_text.h"
#include "window_language.h"

TApplication* Application = nullptr;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A message box that blocks every window of the program until OK is pressed. The window that was
// active and the control that had the focus get them back afterwards; the box has no owner
// window, so no window system would hand them back by itself.
void showModalErrorBox(const QString& caption, const QString& text) {
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focusWidget = QApplication::focusWidget();
    {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);  // a message is never markup, whatever it holds
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    if (activeWindow != nullptr && activeWindow->isVisible()) {
        activeWindow->activateWindow();
        if (focusWidget != nullptr && focusWidget->window() == activeWindow) {
            focusWidget->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

// The icon resource MAINICON holds the picture as XPM text, which QImage reads by itself. Reading
// through QImageReader would load every image format plugin, to ask each whether it reads the
// format better than Qt does, and, as the resource name has no suffix, would first guess the format
// from the MIME database.
QIcon applicationIcon() {
    QFile file(QStringLiteral(":/icons/MAINICON"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The picture is the sequence of C strings in the file: one per line, none with an escape.
    QList<QByteArray> strings;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype first = line.indexOf('"');
        const qsizetype last = line.lastIndexOf('"');
        if (first >= 0 && last > first) strings.append(line.mid(first + 1, last - first - 1));
    }
    if (strings.isEmpty()) return {};
    std::vector<const char*> xpm;
    for (const QByteArray& string : strings)
        xpm.push_back(string.constData());
    return QIcon(QPixmap::fromImage(QImage(xpm.data())));
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application = this;

    quenvar::establishFloatingPointSettings();
    takeDecimalSeparator();

    const QString executablePath = applicationFilePath();
    executableName_ = QFileInfo(executablePath).fileName();
    title_ = QString::fromStdString(quenvar::form::applicationTitle(executablePath.toStdString()));
    // The icon of the title bar and the taskbar entry. The desktop file name lets the taskbar match
    // the running window to the desktop entry, which carries the same icon.
    setWindowIcon(applicationIcon());
    setDesktopFileName(QStringLiteral(QUENVAR_APP_ID));

    // The same look on every desktop: the Fusion style in the form's colours, and installed
    // faces in place of the form's. (Fusion's own standard palette follows a dark desktop theme.)
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setPalette(quenvar::form::formPalette());
    quenvar::form::installFormFonts();
    quenvar::ui::installAccessibleInterfaces();
    // The form's face is also the program's: its boxes then need no other face. Full hinting
    // snaps the sans face to whole pixels, which keeps the form's texts within the sizes of their
    // labels.
    QFont formFont;
    formFont.setFamilies(quenvar::form::kFormFaces);
    formFont.setPixelSize(11);
    formFont.setHintingPreference(QFont::PreferFullHinting);
    setFont(formFont);

    // Qt's own texts in the user's language, until another is asked for.
    UseLanguage(QString());
}

TApplication::~TApplication() {
    // The forms go before the QApplication that they need.
    mainForm_ = nullptr;
    forms_.clear();
    Application = nullptr;
}

void TApplication::UseLanguage(const QString& name) {
    for (std::unique_ptr<QTranslator>* translator : {&qtTranslator_, &formTranslator_}) {
        if (*translator != nullptr) removeTranslator(translator->get());
        translator->reset();
    }
    // Qt's texts: qtbase_de.qm for de_DE, qtbase_zh_CN.qm for zh_CN, from Qt's translations
    // (Debian's qt6-translations-l10n); where there is none, they stay in Qt's own English.
    const QLocale locale = name.isEmpty() ? QLocale() : QLocale(name);
    auto qtTranslator = std::make_unique<QTranslator>();
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTranslator.get());
        qtTranslator_ = std::move(qtTranslator);
    }
    // Without a language asked for, the window speaks the form's own Chinese: its texts beyond
    // the form (written in English) are translated into it too.
    QString language = quenvar::app::windowLanguageOf(name);
    if (language.isEmpty()) language = quenvar::app::kFormLanguage;
    auto formTranslator = std::make_unique<QTranslator>();
    if (formTranslator->load(quenvar::app::formTranslationOf(language))) {
        installTranslator(formTranslator.get());
        formTranslator_ = std::move(formTranslator);
    }
}

void TApplication::Initialize() {
    // No module registers start-up work of its own; everything the program needs is set up when
    // the application object is created.
}

void TApplication::adoptForm(std::unique_ptr<QWidget> form) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_ != nullptr) mainForm_->show();
    exec();  // closing the main form, the last window, ends the loop
}

void TApplication::ShowException(const quenvar::Exception& error) {
    showModalErrorBox(title_, QString::fromStdString(quenvar::form::errorBoxText(error.message())));
}

void TApplication::HandleException(std::exception_ptr error) {
    quenvar::establishFloatingPointSettings();
    try {
        std::rethrow_exception(std::move(error));
    } catch (const quenvar::EAbort&) {
        // dropped without a box
    } catch (const quenvar::Exception& caught) {
        ShowException(caught);
    } catch (...) {
        ShowException(quenvar::Exception(std::string()));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) takeDecimalSeparator();
    return QApplication::event(event);
}

void TApplication::takeDecimalSeparator() {
    decimalSeparator_ = quenvar::separatorFromSymbol(QLocale().decimalPoint().toStdString());
}

quenvar::CommandContext TApplication::commandContext() {
    return {*this, decimalSeparator_};
}

void TApplication::domainError(std::string_view message, quenvar::Field /*result*/) {
    showModalErrorBox(executableName_, fromUtf8(message));
}

void TApplication::escapedError(std::exception_ptr error) noexcept {
    try {
        HandleException(std::move(error));
    } catch (...) {
        // Nothing may leave a handler; an error display that fails itself has nowhere to go.
    }
}
