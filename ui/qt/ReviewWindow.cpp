#include "ReviewWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ReviewChart.h"
#include "ReviewRows.h"

namespace {

constexpr int kListWidth = 600;

QLabel* Text(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

}  // namespace

ReviewWindow::ReviewWindow(QWidget* parent, const ReviewOverview& overview, const FontSpec& typeface, Clear clear)
    : QDialog(parent), clear_(std::move(clear)) {
    setWindowTitle(QStringLiteral("もじふるの復習"));
    // Every text of the window in the player's typeface, its buttons too.
    setFont(SizedTypeface(typeface, 14));
    auto* layout = new QVBoxLayout(this);
    summary_ = Text(QString(), SizedTypeface(typeface, 16, true), this);
    summary_->setWordWrap(true);
    summary_->setFixedWidth(kListWidth);
    layout->addWidget(summary_);
    chart_ = new ReviewChart(this);
    chart_->setFont(SizedTypeface(typeface, 12));
    layout->addWidget(chart_);
    // The percentage is labelled over its column: beside the counts it would read as a hit rate.
    auto* heading = new QHBoxLayout;
    heading->addWidget(Text(QStringLiteral("出会った四字熟語（思い出しにくい順）"), SizedTypeface(typeface, 14, true), this));
    heading->addStretch();
    recallHeading_ = Text(QStringLiteral("いま思い出せる見込み"), SizedTypeface(typeface, 12, true), this);
    heading->addWidget(recallHeading_);
    layout->addLayout(heading);
    // Right after a game every row reads near 100 %, the idiom just missed too: say why.
    note_ = Text(QString(), SizedTypeface(typeface, 12), this);
    note_->setWordWrap(true);
    note_->setFixedWidth(kListWidth);
    layout->addWidget(note_);

    rows_ = new ReviewRows(this);
    painter_ = new ReviewRowPainter(this, typeface);
    list_ = new QListView(this);
    list_->setModel(rows_);
    list_->setItemDelegate(painter_);
    // Rows of one height: the view lays out only what it shows, however long the list.
    list_->setUniformItemSizes(true);
    list_->setFixedWidth(kListWidth);
    // Three whole rows at least, whatever the typeface makes of a row's height.
    list_->setMinimumHeight(3 * painter_->sizeHint(QStyleOptionViewItem(), QModelIndex()).height() +
                            2 * list_->frameWidth());
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Black on white with a light mark for the current row, whatever the desktop's colours: the
    // rows' texts keep their own colours on it.
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0xff, 0xe8, 0xa0));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    list_->setPalette(palette);
    // Enter on a row closes the window, as anywhere else in it.
    connect(list_, &QListView::activated, this, &QDialog::accept);
    layout->addWidget(list_);

    nothingMet_ = Text(QStringLiteral("まだ出会った四字熟語はありません。\nゲームで正解したり間違えたりした四字熟語が、ここに並びます。"),
                       SizedTypeface(typeface, 16), this);
    nothingMet_->setAlignment(Qt::AlignCenter);
    nothingMet_->setFixedWidth(kListWidth);
    nothingMet_->setMinimumHeight(260);
    layout->addWidget(nothingMet_);

    auto* buttons = new QDialogButtonBox(this);
    clearButton_ = buttons->addButton(QStringLiteral("一覧を消す(&C)"), QDialogButtonBox::ResetRole);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        if (const auto shown = clear_()) Show(*shown);
    });
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Show(overview);
}

void ReviewWindow::Show(const ReviewOverview& overview) {
    summary_->setText(overview.Summary);
    note_->setText(QStringLiteral("見込みは時間がたつにつれて下がり、%1%を切る日が右に出る「復習」の日です。\n%1%は、この2週間の遊び方で決まります。")
                       .arg(qRound(overview.DueLine * 100)));
    chart_->Show(overview.Chart);
    rows_->Show(overview.Rows);
    const bool none = overview.Rows.isEmpty();
    list_->setVisible(!none);
    recallHeading_->setVisible(!none);
    note_->setVisible(!none);
    nothingMet_->setVisible(none);
    clearButton_->setEnabled(!none);
    if (!none) {
        list_->setCurrentIndex(rows_->index(0));
        list_->setFocus();
    }
}
