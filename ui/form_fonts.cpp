#include "form_fonts.h"

#include <QFont>
#include <QFontDatabase>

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

}  // namespace quenvar::ui
