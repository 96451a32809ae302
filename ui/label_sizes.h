// Labels that show their whole text. The form gives every label a place and a size for the faces
// it was laid out in; with the faces that stand in for them, a few texts reach a pixel or two past
// that size ("KHz", "T", the bottom rows of the headings) and would be cut.
#pragma once

class QWidget;

namespace quenvar::ui {

// Grows every label of the form, keeping its left and top, just enough to hold the pixels of its
// text as the label draws it; a label whose text fits keeps its size. Run once the form's fonts
// are final.
void fitLabelsToTheirTexts(QWidget& form);

}  // namespace quenvar::ui
