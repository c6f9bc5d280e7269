// The Conversions sheet: one page per category of the configuration, OK converting the total.
#pragma once

#include "convert/config_file.h"
#include "core/engine.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QStackedWidget;
class QTabWidget;

namespace sumwright {

class ConvertPage;
class NoteLabel;
class UnitList;

// A tab bar lays out every tab again on each tab added, so n tabs cost n² layouts; past this many a
// row of tabs could not be read anyway, and the categories are chosen from a list instead.
inline constexpr std::size_t kMostTabs = 100;

// Modal to its owner alone. A page's widgets are made, and its units read from the file, when
// the page is first shown, so a page never shown never reads its keys. OK converts once, with
// the selections of the page that is showing; Cancel and the close button convert nothing.
class ConversionsSheet final : public QDialog {
    Q_OBJECT

public:
    // `opening` is the configuration as read for CONVERT; the page shown first takes its units
    // from it, every later page from the file as it is when that page is first shown.
    ConversionsSheet(QWidget* owner, Engine& engine, std::filesystem::path configPath, ConfigFile opening);
    ~ConversionsSheet() override;

    // The tabs, one per category, when there are at most kMostTabs; else null.
    QTabWidget* tabs() const { return tabs_; }
    // The list the category is chosen from when there are more; else null.
    QComboBox* categories() const { return categories_; }
    int pageCount() const;
    int currentPage() const;
    // The page's lists and note once it has been shown, else null.
    UnitList* fromList(int page) const;
    UnitList* toList(int page) const;
    NoteLabel* note(int page) const;

private:
    struct Page;

    void AddTabs();
    void AddCategoryList();
    void FitTabTitles();
    const Page* PageAt(int index) const;
    void ShowPage(int index);
    void MakePage(Page& page, QWidget* host);
    void Convert();

    Engine& engine_;
    std::filesystem::path configPath_;
    std::optional<ConfigFile> opening_;
    std::vector<Page> pages_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* categories_ = nullptr;
    QStackedWidget* shownPages_ = nullptr;
};

// CONVERT: reads the configuration at `configPath` afresh and opens the sheet over `owner`,
// returning it; or, when the file cannot be read or lists no categories, says so in a message box
// and returns null.
ConversionsSheet* ShowConversions(QWidget* owner, Engine& engine, const std::filesystem::path& configPath);

} // namespace sumwright
