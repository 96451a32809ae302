#include "report_header_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace quenvar::ui {

namespace {

// Notes hold a few lines; the box grows with the dialog for more.
constexpr int kNotesLines = 5;

}  // namespace

ReportHeaderDialog::ReportHeaderDialog(const HeaderFields& given, QWidget* parent)
    : QDialog(parent),
      given_(given),
      title_(new QLineEdit(given[indexOf(HeaderItem::title)], this)),
      author_(new QLineEdit(given[indexOf(HeaderItem::author)], this)),
      notes_(new QPlainTextEdit(given[indexOf(HeaderItem::notes)], this)) {
    setWindowTitle(QStringLiteral("Report"));
    // Named as the items are, for the tests and for assistive technology's tree.
    title_->setObjectName(QString::fromUtf8(nameOf(HeaderItem::title)));
    author_->setObjectName(QString::fromUtf8(nameOf(HeaderItem::author)));
    notes_->setObjectName(QString::fromUtf8(nameOf(HeaderItem::notes)));
    notes_->setTabChangesFocus(true);
    notes_->setMinimumHeight(notes_->fontMetrics().lineSpacing() * kNotesLines +
                             2 * notes_->frameWidth() +
                             static_cast<int>(2 * notes_->document()->documentMargin()));

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Title:"), title_);
    layout->addRow(QStringLiteral("&Author:"), author_);
    layout->addRow(QStringLiteral("&Notes:"), notes_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Write report…"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    title_->setFocus();
}

HeaderFields ReportHeaderDialog::texts() const {
    HeaderFields texts = given_;
    if (title_->isModified()) texts[indexOf(HeaderItem::title)] = title_->text();
    if (author_->isModified()) texts[indexOf(HeaderItem::author)] = author_->text();
    if (notes_->document()->isModified())
        texts[indexOf(HeaderItem::notes)] = notes_->toPlainText();
    return texts;
}

}  // namespace quenvar::ui
