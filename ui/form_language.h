// The form in another language. The form description holds the form's own texts, in Chinese; a
// translation (a Qt Linguist file, form/translations/quenvar_LANGUAGE.ts, built into the program)
// gives other texts for its labels, headings and buttons, looked up in the context of the form's
// class with the form's text as the source. The caption, the units (but 股, a word) and the
// fields' texts have no translation and stay as they are.
#pragma once

#include "window_fields.h"

class QWidget;

namespace quenvar::ui {

// Shows the form's labels, headings and buttons in the language of the translators installed in
// the application, where they have a text for them. A label that takes another text sizes itself
// to it, as the form's labels do (their left and top stay, but for a heading that grew past its
// place, which is centred over its panel; fitLabelsToTheirTexts then grows it to the pixels of its
// text). When any text was translated, the fields are named by their meanings
// from the field table, which are English, as the label beside a field no longer matches the
// form description's Chinese name of the field. Run once the form's fonts are final. Returns the
// number of texts translated.
int translateFormTexts(QWidget& form, const FieldEdits& fields);

}  // namespace quenvar::ui
