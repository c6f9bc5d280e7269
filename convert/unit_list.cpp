// UnitList: list-box behaviour over a QListWidget; unit names are UTF-8.
#include "convert/unit_list.h"

#include "qt_text/qt_text.h"

namespace sumwright {

UnitList::UnitList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

std::string UnitList::Text(int index) const
{
    const QListWidgetItem* it = item(index);
    return it == nullptr ? std::string() : ToUtf8(it->text());
}

void UnitList::Delete(int index)
{
    delete takeItem(index);
}

void UnitList::Insert(int index, std::string_view text)
{
    insertItem(index < 0 || index > count() ? count() : index, ToQString(text));
}

int UnitList::Add(std::string_view text)
{
    addItem(ToQString(text));
    return count() - 1;
}

void UnitList::Select(int index)
{
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void UnitList::SetItemData(int index, std::uintptr_t data)
{
    if (QListWidgetItem* it = item(index))
        it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
}

std::uintptr_t UnitList::ItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it == nullptr ? 0 : static_cast<std::uintptr_t>(it->data(Qt::UserRole).toULongLong());
}

} // namespace sumwright
