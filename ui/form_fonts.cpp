#include "form_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace quenvar::ui {

void installFormFonts() {
    // Built by ui/CMakeLists.txt; a subset that fails to load leaves its characters to the full
    // face that follows it in the substitutes.
    for (const char* subset :
         {":/fonts/QuenvarSansCJK-Regular.otf", ":/fonts/QuenvarSansCJK-Bold.otf",
          ":/fonts/QuenvarSerifCJK-Bold.otf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(subset));
    }
    QFont::insertSubstitutions(kFormFace, kFormFaceSubstitutes);
    QFont::insertSubstitutions(kHeadingFace, kHeadingFaceSubstitutes);
}

void usePixelSizes(QWidget& form) {
    constexpr double kDesignPixelsPerInch = 96.0;
    constexpr double kPointsPerInch = 72.0;
    const auto fix = [](QWidget* widget) {
        QFont font = widget->font();
        if (font.pixelSize() > 0) return;  // set by its parent already
        font.setPixelSize(qRound(font.pointSizeF() * kDesignPixelsPerInch / kPointsPerInch));
        widget->setFont(font);
    };
    // Parents first, so that a child that inherits its font inherits the fixed one.
    fix(&form);
    for (QWidget* child : form.findChildren<QWidget*>())
        fix(child);
}

}  // namespace quenvar::ui
