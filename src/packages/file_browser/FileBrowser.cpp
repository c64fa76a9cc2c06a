/*
 * Runs a file-picking window over one folder at a time. The owner supplies settings and filters;
 * open moves to a folder and refresh rereads it from disk into entries, the list against which
 * OpenEntry, Pick and the default selection check names. Row buttons call OpenEntry, so a tap and
 * a scripted call take the same path. Confirm turns the selection into a string, closes the window
 * and then calls the owner. Changing folder clears selectedFile, so code that selects a file has
 * to do it after open.
 */
#include "packages/file_browser/FileBrowser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>

namespace pkg {

ENG_REGISTER_COMPONENT(FileBrowser, "FileBrowser")

namespace {

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for a
// negative char, such as a byte of an accented UTF-8 letter.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Names equal but for case fall back to the plain comparison, so their order does not depend on
// how the disk lists them: "A.wav" comes before "a.wav".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

bool isFolderEntry(const std::string& e) { return !e.empty() && e.back() == '/'; }

}  // namespace

void FileBrowser::reflect(eng::ComponentBuilder<FileBrowser>& r) {
    r.field("captionText", &FileBrowser::captionText)
        .field("captionImage", &FileBrowser::captionImage)
        .field("folderText", &FileBrowser::folderText)
        .field("filterText", &FileBrowser::filterText)
        .field("list", &FileBrowser::list)
        .field("entryModel", &FileBrowser::entryModel)
        .field("currentFolder", &FileBrowser::currentFolder)
        .field("selectedFile", &FileBrowser::selectedFile)
        .field("entries", &FileBrowser::entries)
        .field("filters", &FileBrowser::filters)
        .field("filterIndex", &FileBrowser::filterIndex)
        .field("caption", &FileBrowser::caption);
    r.method("OpenEntry", &FileBrowser::OpenEntry)
        .method("Up", &FileBrowser::Up)
        .method("NextFilter", &FileBrowser::NextFilter)
        .method("Confirm", &FileBrowser::Confirm)
        .method("Dismiss", &FileBrowser::Dismiss);
}

// Tries each candidate with the error-code overloads, so a folder that cannot be examined leads to
// the next one instead of an exception.
std::filesystem::path FileBrowser::fallbackFolder() {
    std::error_code ec;
    auto dir = [&](const char* var) -> std::filesystem::path {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset.
        return v && *v ? std::filesystem::path(v) : std::filesystem::path();
    };
    if (auto m = dir("XDG_MUSIC_DIR"); !m.empty() && std::filesystem::is_directory(m, ec)) return m;
    if (auto home = dir("HOME"); !home.empty()) {
        if (std::filesystem::is_directory(home / "Music", ec)) return home / "Music";
        if (std::filesystem::is_directory(home, ec)) return home;
    }
    return std::filesystem::current_path(ec);
}

void FileBrowser::SetSettings(Settings settings) {
    settings_ = std::move(settings);
    std::error_code ec;
    std::filesystem::path start = settings_.startFolder;
    if (start.empty() || !std::filesystem::is_directory(start, ec)) {
        const std::filesystem::path fallback = fallbackFolder();
        eng::log::info("The folder \"{}\" does not exist; browsing from {}", settings_.startFolder, fallback.string());
        start = fallback;
    }
    open(start);
    // This has to follow open, which clears selectedFile. A name that the current filter hides is
    // not in entries and so is not selected.
    if (!settings_.defaultSelection.empty() &&
        std::find(entries.begin(), entries.end(), settings_.defaultSelection) != entries.end())
        selectedFile = settings_.defaultSelection;
}

void FileBrowser::SetCaption(std::string text) {
    caption = std::move(text);
    if (auto* t = captionText.get()) t->setText(caption);
}

void FileBrowser::SetCaptionIcon(const eng::Sprite* icon) {
    if (auto* i = captionImage.get()) i->setSprite(icon);
}

void FileBrowser::SetFilters(std::vector<std::string> extensions, int selected) {
    filters = std::move(extensions);
    // The empty case is split off because clamp needs an upper bound no lower than 0. With three
    // filters, a selected of 7 becomes 2 and -1 becomes 0.
    filterIndex = filters.empty() ? 0 : std::clamp(selected, 0, static_cast<int>(filters.size()) - 1);
    refresh();
}

void FileBrowser::NextFilter() {
    // Without filters there is nothing to step through, and the modulo below would divide by zero.
    // With three filters, index 2 wraps to 0.
    if (filters.empty()) return;
    filterIndex = (filterIndex + 1) % static_cast<int>(filters.size());
    refresh();
}

bool FileBrowser::canLeave(const std::filesystem::path& to) const {
    if (settings_.lockedFolder.empty()) return true;
    const std::string locked = std::filesystem::weakly_canonical(settings_.lockedFolder).string();
    const std::string target = std::filesystem::weakly_canonical(to).string();
    return target.compare(0, locked.size(), locked) == 0;
}

// Resolves the path first, so currentFolder holds an absolute path without "..". A folder that is
// missing or refused by canLeave leaves the current folder, selection and entries as they were.
void FileBrowser::open(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(f, ec)) return;
    if (!canLeave(f)) return;
    currentFolder = f.string();
    selectedFile.clear();
    refresh();
}

// Only names in entries are accepted, so a stale or invented name does nothing. For a folder the
// trailing "/" is cut before joining: "Drums/" opens currentFolder/Drums. A file is only selected;
// Confirm does the rest.
void FileBrowser::OpenEntry(std::string name) {
    if (std::find(entries.begin(), entries.end(), name) == entries.end()) return;
    if (isFolderEntry(name)) {
        open(std::filesystem::path(currentFolder) / name.substr(0, name.size() - 1));
        return;
    }
    selectedFile = name;
}

// The parent of the root folder is the root itself, so going up from there just reopens it and
// clears the selection.
void FileBrowser::Up() { open(std::filesystem::path(currentFolder).parent_path()); }

// Rebuilds entries from the disk, then the rows from entries. It runs after each change of folder
// or filter, and keeps the selected file only if it is still listed.
void FileBrowser::refresh() {
    entries.clear();
    std::vector<std::string> folders, files;
    const std::string filter = filters.empty() ? std::string() : lower(filters[static_cast<size_t>(filterIndex)]);
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that cannot be read gives an empty list,
    // and a failure midway ends the loop with the names found so far.
    for (auto it = std::filesystem::directory_iterator(currentFolder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code, so that one entry whose kind cannot be read does not end the
        // whole loop through ec. Such an entry is treated as a file.
        std::error_code kindError;
        if (it->is_directory(kindError)) folders.push_back(name + "/");
        else if (filter.empty() || lower(it->path().extension().string()) == filter) files.push_back(name);
    }
    std::sort(folders.begin(), folders.end(), lessIgnoringCase);
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    entries = std::move(folders);
    entries.insert(entries.end(), files.begin(), files.end());
    if (std::find(entries.begin(), entries.end(), selectedFile) == entries.end()) selectedFile.clear();

    if (auto* t = folderText.get()) t->setText(currentFolder);
    if (auto* t = filterText.get()) t->setText(filter);
    eng::GameObject* parent = list.get();
    eng::GameObject* model = entryModel.get();
    // Without the list widgets no rows are made, but entries is already filled, so OpenEntry and
    // Confirm still work.
    if (!parent || !model) return;
    // The children are gathered before any is destroyed, so the walk by index does not depend on
    // when they leave the parent. The model is spared because the new rows are copied from it.
    for (eng::GameObject* child : [&] {
             std::vector<eng::GameObject*> old;
             for (int i = 0; i < parent->transform().childCount(); ++i)
                 if (eng::Transform* c = parent->transform().GetChild(i)) old.push_back(&c->gameObject());
             return old;
         }())
        if (child != model) eng::Destroy(child);
    // Entries stack downwards from the model's place, one row each.
    const auto* modelRect = model->GetComponent<eng::RectTransform>();
    const eng::Vec2 first = modelRect ? modelRect->anchoredPosition() : eng::Vec2(0);
    // Two units of gap between rows. With a model 30 high a row takes 32, so the third entry
    // (index 2) sits 64 below the model's place.
    const float row = modelRect ? modelRect->sizeDelta().y + 2 : 0;
    int index = 0;
    for (const std::string& e : entries) {
        eng::GameObject* item = eng::Instantiate(*model, &parent->transform());
        if (!item) continue;
        if (auto* rect = item->GetComponent<eng::RectTransform>())
            rect->setAnchoredPosition({first.x, first.y - row * static_cast<float>(index)});
        ++index;
        item->setName(e);
        if (auto* label = item->GetComponentInChildren<eng::Text>(true)) label->setText(e);
        // The name is captured by value, since opening a folder rebuilds entries and would leave a
        // reference to e dangling.
        if (auto* b = item->GetComponent<eng::Button>()) b->onClick().AddListener(*this, [this, e] { OpenEntry(e); });
        item->SetActive(true);
    }
}

// A selected file wins over the folder when both kinds are allowed. In "/data/audio" with "a.wav"
// selected, the result is "/data/audio/a.wav", or "a.wav" without fullPath; choosing the folder
// without fullPath gives "audio". With nothing to return, the window stays open.
void FileBrowser::Confirm() {
    std::string chosen;
    const bool files = settings_.selectionMode.find('F') != std::string::npos;
    const bool folders = settings_.selectionMode.find('D') != std::string::npos;
    if (files && !selectedFile.empty()) chosen = settings_.fullPath ? (std::filesystem::path(currentFolder) / selectedFile).string() : selectedFile;
    else if (folders) chosen = settings_.fullPath ? currentFolder : std::filesystem::path(currentFolder).filename().string();
    if (chosen.empty()) return;
    // Copied before close, so the call below does not rely on this component's settings_ once its
    // window is being destroyed.
    Callback cb = settings_.onSelected;
    close();
    if (eng::Component* target = cb.target.get(); target && cb.call) cb.call(*target, chosen);
}

void FileBrowser::Dismiss() { close(); }

// Destroys the topmost object of this hierarchy, and with it everything below.
void FileBrowser::close() { eng::Destroy(&transform().root().gameObject()); }

bool FileBrowser::Pick(const std::filesystem::path& file, std::string& why) {
    // A bare file name has no parent path and is looked up in the folder already shown.
    open(file.parent_path().empty() ? std::filesystem::path(currentFolder) : file.parent_path());
    // The filter that shows the file, as a player would choose it.
    const std::string ext = lower(file.extension().string());
    for (size_t i = 0; i < filters.size(); ++i)
        if (lower(filters[i]) == ext && static_cast<int>(i) != filterIndex) {
            filterIndex = static_cast<int>(i);
            refresh();
        }
    const std::string name = file.filename().string();
    // Checked only after the folder and filter are settled, since both steps rebuild entries.
    if (std::find(entries.begin(), entries.end(), name) == entries.end()) {
        why = "\"" + name + "\" is not listed in " + currentFolder;
        return false;
    }
    OpenEntry(name);
    Confirm();
    return true;
}

}  // namespace pkg
