// Labels that show their whole text. The form gives every label a place and a size for the faces
// it was laid out in; with the faces that stand in for them, a few texts reach a pixel or two past
// that size ("KHz", "T", the bottom rows of the headings) and would be cut.
#pragma once

#include <QRect>
#include <QSize>

class QLabel;
class QWidget;

namespace quenvar::ui {

// The pixels that the label's text covers when the label has the given size and nothing is cut,
// relative to the label's top-left corner: the label's own drawing of its text, measured.
QRect inkOfText(const QLabel& label, QSize size);

// Grows every label of the form, keeping its left and top, just enough to hold its text; a label
// whose text fits keeps its size. Run once the form's fonts are final.
void fitLabelsToTheirTexts(QWidget& form);

}  // namespace quenvar::ui
