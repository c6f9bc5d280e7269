// The Conversions sheet: pages made lazily from the "CONVERTER" layout, one conversion on OK.
#include "convert/conversions_sheet.h"

#include "convert/convert_page.h"
#include "convert/note_label.h"
#include "convert/text_list_model.h"
#include "convert/unit_list.h"
#include "convert/unit_record.h"
#include "qt_text/qt_text.h"
#include "resources/dialog_units.h"
#include "resources/layout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sumwright {

// One category. The section is known from the start; the lists, the note and the logic are filled
// in by MakePage, and a set `logic` marks the page as made.
struct ConversionsSheet::Page {
    std::string section;
    QWidget* host = nullptr;
    UnitList* from = nullptr;
    UnitList* to = nullptr;
    NoteLabel* note = nullptr;
    std::unique_ptr<ConvertPage> logic;
};

namespace {

// A tab title shows "&" as itself, not as a shortcut mark.
QString TabTitle(const std::string& section)
{
    // "R&D" is passed on as "R&&D", which Qt draws as "R&D".
    return ToQString(section).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The layout's units scale with the font, so sizes are worked out from the measures of the widget
// that will hold them.
DialogBase BaseOf(const QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    return { metrics.averageCharWidth(), metrics.height() };
}

// A page of the template's size, whatever the width of the sheet around it.
QWidget* NewHost(const QWidget& sheet)
{
    const DialogLayout& layout = ConverterLayout();
    const DialogBase base = BaseOf(sheet);
    // Made without a parent; the tab widget or the stack takes ownership when the host is added to
    // it.
    auto host = new QWidget;
    host->setFixedSize(DialogX(layout.w, base), DialogY(layout.h, base));
    return host;
}

// Shared edges count as inside: x 10 with width 20 fits in x 5 with width 25, as both end at 30.
bool Inside(const PixelRect& inner, const PixelRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w
        && inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

ConversionsSheet::ConversionsSheet(QWidget* owner, Engine& engine, std::filesystem::path configPath, ConfigFile opening)
    : QDialog(owner)
    , engine_(engine)
    , configPath_(std::move(configPath))
    , opening_(std::move(opening))
{
    setWindowTitle(ToQString(ConverterLayout().caption));
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Read from the member, since the parameter `opening` has already been moved from.
    std::vector<std::string> sections = opening_->ListSections();
    // Sized once and not changed afterwards, so references to a page stay valid while it is being
    // made.
    pages_.resize(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i)
        pages_[i].section = std::move(sections[i]);

    auto column = new QVBoxLayout(this);
    // The window keeps to the size its contents ask for and cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    if (pages_.size() <= kMostTabs)
        AddTabs();
    else
        AddCategoryList();
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConversionsSheet::Convert);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called directly because the tabs and the category list connect their signals only after they
    // are filled, so nothing has shown the first page yet.
    ShowPage(0);
    FitTabTitles();
}

ConversionsSheet::~ConversionsSheet()
{
    // While the lists still exist: they are destroyed with this window after this body.
    for (const Page& page : pages_)
        if (page.logic)
            page.logic->ReleaseUnits();
}

// A tab needs a widget, so each host is made now, but empty; ShowPage fills it when its tab is
// first chosen.
void ConversionsSheet::AddTabs()
{
    tabs_ = new QTabWidget(this);
    for (Page& page : pages_) {
        page.host = NewHost(*this);
        tabs_->addTab(page.host, TabTitle(page.section));
    }
    layout()->addWidget(tabs_);
    // Connected after the loop: adding the first tab makes it current, and the signal would
    // otherwise build a page halfway through.
    connect(tabs_, &QTabWidget::currentChanged, this, &ConversionsSheet::ShowPage);
}

void ConversionsSheet::AddCategoryList()
{
    categories_ = new QComboBox(this);
    // Filled and published before setModel below, so the combo box meets the finished list instead
    // of following each name added.
    auto names = new TextListModel(categories_);
    for (const Page& page : pages_)
        names->Append(page.section);
    names->Publish();
    // Sized by a count of characters, not by measuring every name; the popup measures one row.
    categories_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    categories_->setMinimumContentsLength(30);
    if (auto view = qobject_cast<QListView*>(categories_->view()))
        view->setUniformItemSizes(true);
    categories_->setModel(names);
    // Starts empty; ShowPage adds a host when its category is first chosen, so a long list of
    // categories does not cost a widget for each.
    shownPages_ = new QStackedWidget(this);
    shownPages_->setFrameShape(QFrame::StyledPanel);
    auto chooser = new QFormLayout;
    chooser->addRow(QStringLiteral("&Category:"), categories_);
    // The cast relies on the constructor having installed its QVBoxLayout before calling this.
    auto column = static_cast<QVBoxLayout*>(layout());
    column->addLayout(chooser);
    column->addWidget(shownPages_);
    connect(categories_, &QComboBox::currentIndexChanged, this, &ConversionsSheet::ShowPage);
}

// Every title whole when the screen has room, so no category hides behind the scroll arrows.
void ConversionsSheet::FitTabTitles()
{
    if (tabs_ == nullptr)
        return;
    // The sheet is not on screen yet, so the owner's screen is the one to measure; without an
    // owner, the sheet's own.
    const QScreen* shownOn = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    const QMargins margins = layout()->contentsMargins();
    const int available = shownOn->availableGeometry().width() - margins.left() - margins.right();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_);
    const int titles = tabs_->tabBar()->sizeHint().width() + frame;
    // Titles needing 900 pixels on a screen with 1200 to spare get 900; titles needing 3000 get
    // 1200, and the tab bar scrolls.
    tabs_->setMinimumWidth(std::min(titles, available));
}

int ConversionsSheet::pageCount() const
{
    return static_cast<int>(pages_.size());
}

// The constructor makes either the tabs or the category list, so when tabs_ is null categories_ is
// set.
int ConversionsSheet::currentPage() const
{
    return tabs_ != nullptr ? tabs_->currentIndex() : categories_->currentIndex();
}

// Qt gives -1 when nothing is current; that and any index past the end come back as null, which
// spares the callers a range check.
const ConversionsSheet::Page* ConversionsSheet::PageAt(int index) const
{
    return index >= 0 && index < pageCount() ? &pages_[static_cast<std::size_t>(index)] : nullptr;
}

UnitList* ConversionsSheet::fromList(int page) const
{
    const Page* found = PageAt(page);
    return found != nullptr ? found->from : nullptr;
}

UnitList* ConversionsSheet::toList(int page) const
{
    const Page* found = PageAt(page);
    return found != nullptr ? found->to : nullptr;
}

NoteLabel* ConversionsSheet::note(int page) const
{
    const Page* found = PageAt(page);
    return found != nullptr ? found->note : nullptr;
}

void ConversionsSheet::ShowPage(int index)
{
    if (PageAt(index) == nullptr)
        return;
    Page& page = pages_[static_cast<std::size_t>(index)];
    // Happens only with the category list, where shownPages_ is set: AddTabs has already given
    // each of its pages a host.
    if (page.host == nullptr) {
        page.host = NewHost(*this);
        shownPages_->addWidget(page.host);
    }
    // Made once and then kept, so coming back to a page neither reads the file again nor replaces
    // its lists.
    if (!page.logic)
        MakePage(page, page.host);
    // A tab widget switches pages by itself; the stack has to be told.
    if (shownPages_ != nullptr)
        shownPages_->setCurrentWidget(page.host);
}

void ConversionsSheet::MakePage(Page& page, QWidget* host)
{
    // The page shown at opening takes the configuration just read; a page first shown later reads
    // the file as it is then. The configuration is let go before the lists fill.
    std::vector<UnitRecord> units;
    // Holds for the first page made only, as the reset below empties it.
    if (opening_) {
        units = LoadUnits(*opening_, page.section);
        opening_.reset();
    } else {
        // A file that can no longer be read counts as an empty configuration, so the page is still
        // made.
        units = LoadUnits(
            ReadConfigFile(configPath_, ConfigSource::RegularFileOnly).value_or(ConfigFile {}), page.section);
    }

    const DialogBase base = BaseOf(*host);
    // Filled as the controls are met, so a group box must come before its lists in the layout for
    // them to find it.
    std::vector<std::pair<PixelRect, QGroupBox*>> groups;
    for (const ControlLayout& control : ConverterLayout().controls) {
        PixelRect place = ToPixels(control, base);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::GroupBox: {
            auto group = new QGroupBox(ToQString(control.caption), host);
            groups.emplace_back(place, group);
            widget = group;
            break;
        }
        case ControlKind::UnitList: {
            // A list belongs to the group box around it, so assistive technology finds it there.
            QWidget* parent = host;
            for (const auto& [area, group] : groups) {
                // Qt places a child relative to its parent: a list at (15, 32) in a group box at
                // (10, 20) moves to (5, 12).
                if (Inside(place, area)) {
                    parent = group;
                    place.x -= area.x;
                    place.y -= area.y;
                }
            }
            // The list with the id kFromList becomes `from`; a list with any other id becomes
            // `to`.
            auto list = new UnitList(parent);
            if (parent != host)
                list->setAccessibleName(static_cast<QGroupBox*>(parent)->title());
            (control.id == control::kFromList ? page.from : page.to) = list;
            widget = list;
            break;
        }
        case ControlKind::Note: widget = page.note = new NoteLabel(host); break;
        // Goes on to the next control, so kinds without a widget here never reach setGeometry with
        // a null pointer.
        default: continue;
        }
        widget->setGeometry(place.x, place.y, place.w, place.h);
        // A child added to a window already on screen stays hidden until shown, as happens with
        // pages made later.
        widget->show();
    }
    // Dereferences all three, so the layout must hold a note, a list with the id kFromList and one
    // with another id.
    page.logic = std::make_unique<ConvertPage>(page.section, *page.note, *page.from, *page.to);
    page.logic->LoadUnits(std::move(units));
}

void ConversionsSheet::Convert()
{
    const int showing = currentPage();
    const Page* page = PageAt(showing);
    // With no page, or one not made, there is nothing to convert and the sheet just closes; only a
    // false from Apply leads to the message below.
    if (page == nullptr || !page->logic || page->logic->Apply(engine_)) {
        accept();
        return;
    }
    // The sheet closes once the failure has been read.
    auto box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Convert Error"),
        QStringLiteral("Conversion Failed"), QMessageBox::Ok, page->host);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // However the message is closed, finished is emitted, and the sheet then closes as it does
    // after a success.
    connect(box, &QMessageBox::finished, this, &QDialog::accept);
    box->open();
}

namespace {

// The box CONVERT shows in place of a sheet: the path read, and why nothing is there to show.
void SayNoCategories(QWidget* owner, const std::filesystem::path& configPath, const std::string& problem)
{
    QString text
        = QStringLiteral("No conversion categories are configured.\n") + ToQString(configPath.string());
    // ReadConfig leaves the problem empty when the file was parsed, so an empty one here means
    // that no section had a name.
    QString reason = ToQString(problem.empty() ? "it lists no categories" : problem);
    // The text is never empty at this point, so the first character exists: "it is a directory"
    // becomes "It is a directory."
    reason[0] = reason[0].toUpper();
    text += QLatin1Char('\n') + reason + QLatin1Char('.');
    auto box = new QMessageBox(QMessageBox::Information, QStringLiteral("Conversions"), text, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

ConversionsSheet* ShowConversions(QWidget* owner, Engine& engine, const std::filesystem::path& configPath)
{
    ConfigRead read = ReadConfig(configPath, ConfigSource::RegularFileOnly);
    // A file whose only sections are "[]" ends here too, as ListSections leaves out empty names.
    if (!read.config || read.config->ListSections().empty()) {
        SayNoCategories(owner, configPath, read.problem);
        return nullptr;
    }
    auto sheet = new ConversionsSheet(owner, engine, configPath, std::move(*read.config));
    // The sheet deletes itself once closed, so the returned pointer must not be used after that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, without waiting for the user's answer.
    sheet->open();
    return sheet;
}

} // namespace sumwright
