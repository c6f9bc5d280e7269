// The Conversions sheet: tabs made lazily from the "CONVERTER" layout, one conversion on OK.
#include "convert/conversions_sheet.h"

#include "convert/config_file.h"
#include "convert/convert_page.h"
#include "convert/note_label.h"
#include "convert/unit_list.h"
#include "qt_text/qt_text.h"
#include "resources/dialog_units.h"
#include "resources/layout.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sumwright {

struct ConversionsSheet::Page {
    std::string section;
    UnitList* from = nullptr;
    UnitList* to = nullptr;
    NoteLabel* note = nullptr;
    std::unique_ptr<ConvertPage> logic;
};

namespace {

// A tab title shows "&" as itself, not as a shortcut mark.
QString TabTitle(const std::string& section)
{
    return ToQString(section).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

DialogBase BaseOf(const QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    return { metrics.averageCharWidth(), metrics.height() };
}

} // namespace

ConversionsSheet::ConversionsSheet(
    QWidget* owner, Engine& engine, std::filesystem::path configPath, std::vector<std::string> sections)
    : QDialog(owner)
    , engine_(engine)
    , configPath_(std::move(configPath))
    , tabs_(new QTabWidget(this))
{
    const DialogLayout& layout = ConverterLayout();
    setWindowTitle(ToQString(layout.caption));
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const DialogBase base = BaseOf(*this);
    for (std::string& section : sections) {
        auto host = new QWidget;
        host->setFixedSize(DialogX(layout.w, base), DialogY(layout.h, base));
        tabs_->addTab(host, TabTitle(section));
        pages_.push_back(std::make_unique<Page>());
        pages_.back()->section = std::move(section);
    }
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(tabs_, &QTabWidget::currentChanged, this, &ConversionsSheet::ShowPage);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConversionsSheet::Convert);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowPage(0);
}

ConversionsSheet::~ConversionsSheet()
{
    // While the lists still exist: they are destroyed with this window after this body.
    for (const auto& page : pages_)
        if (page->logic)
            page->logic->ReleaseUnits();
}

UnitList* ConversionsSheet::fromList(int page) const
{
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)]->from : nullptr;
}

UnitList* ConversionsSheet::toList(int page) const
{
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)]->to : nullptr;
}

NoteLabel* ConversionsSheet::note(int page) const
{
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)]->note : nullptr;
}

void ConversionsSheet::ShowPage(int index)
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    Page& page = *pages_[static_cast<std::size_t>(index)];
    if (!page.logic)
        MakePage(page, tabs_->widget(index));
}

void ConversionsSheet::MakePage(Page& page, QWidget* host)
{
    const DialogBase base = BaseOf(*host);
    for (const ControlLayout& control : ConverterLayout().controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::GroupBox: widget = new QGroupBox(ToQString(control.caption), host); break;
        case ControlKind::UnitList: {
            auto list = new UnitList(host);
            (control.id == control::kFromList ? page.from : page.to) = list;
            widget = list;
            break;
        }
        case ControlKind::Note: widget = page.note = new NoteLabel(host); break;
        default: continue;
        }
        const PixelRect place = ToPixels(control, base);
        widget->setGeometry(place.x, place.y, place.w, place.h);
        widget->show();
    }
    page.logic = std::make_unique<ConvertPage>(page.section, *page.note, *page.from, *page.to);
    // Read now, not when the sheet opened: a page first shown after the file changed shows it as it is.
    page.logic->LoadUnits(ReadConfigFile(configPath_).value_or(ConfigFile {}));
}

void ConversionsSheet::Convert()
{
    const int showing = tabs_->currentIndex();
    const Page* page = showing < 0 ? nullptr : pages_[static_cast<std::size_t>(showing)].get();
    if (page == nullptr || page->logic->Apply(engine_)) {
        accept();
        return;
    }
    // The sheet closes once the failure has been read.
    auto box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Convert Error"),
        QStringLiteral("Conversion Failed"), QMessageBox::Ok, tabs_->widget(showing));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, &QDialog::accept);
    box->open();
}

ConversionsSheet* ShowConversions(QWidget* owner, Engine& engine, const std::filesystem::path& configPath)
{
    const std::optional<ConfigFile> config = ReadConfigFile(configPath);
    std::vector<std::string> sections = config ? config->ListSections() : std::vector<std::string> {};
    if (sections.empty()) {
        auto box = new QMessageBox(QMessageBox::Information, QStringLiteral("Conversions"),
            QStringLiteral("No conversion categories are configured.\n") + ToQString(configPath.string()),
            QMessageBox::Ok, owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return nullptr;
    }
    auto sheet = new ConversionsSheet(owner, engine, configPath, std::move(sections));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

} // namespace sumwright
