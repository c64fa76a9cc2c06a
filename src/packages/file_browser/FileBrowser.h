#pragma once
// The file-browser window: shows one folder at a time (its sub-folders first, then the files that
// match the selected extension filter, by name, ignoring case; hidden entries are left out), lets the
// player open a folder, go up, switch the filter, select a file, confirm or dismiss. On confirm it
// calls the owner's callback once with the chosen path and closes itself (its window object is
// destroyed); dismissing closes it without a call. The callback is bound weakly: when the component
// it belongs to has been destroyed meanwhile, nothing is called.
//
// It sits on the root object of the window template; the template names the widgets it fills (the
// caption, the icon, the folder line, the list with its inactive entry model, and the filter
// button's label). Each listed entry is a copy of the entry model named after the entry, so a player
// (or a script) taps "Lista/musica.wav" to select that file, or a folder's entry to open it.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pkg {

class FileBrowser : public eng::Component {
    ENG_COMPONENT(FileBrowser, eng::Component)

    // A callback on a component, skipped once the component is destroyed.
    struct Callback {
        eng::Ref<eng::Component> target;
        std::function<void(eng::Component&, const std::string&)> call;
        template <class T>
        static Callback bind(T& component, void (T::*method)(std::string)) {
            return {eng::Ref<eng::Component>(&component),
                    [method](eng::Component& c, const std::string& path) { (static_cast<T&>(c).*method)(path); }};
        }
    };

    struct Settings {
        Callback onSelected;
        std::string startFolder;
        bool fullPath = true;             // the callback gets the full path, else only the name
        std::string selectionMode = "F";  // "F": a file, "D": a folder, "FD": either
        bool saveMode = false;
        std::string lockedFolder;         // non-empty: the player cannot go above it
        std::string defaultSelection;     // a file name selected when it is listed
        bool thumbnails = false;
    };

    // Widgets of the window (template fields).
    eng::Ref<eng::Text> captionText;
    eng::Ref<eng::Image> captionImage;
    eng::Ref<eng::Text> folderText;
    eng::Ref<eng::Text> filterText;
    eng::Ref<eng::GameObject> list;        // the entries' parent
    eng::Ref<eng::GameObject> entryModel;  // an inactive entry: a Button with a Text child

    // What the window shows (read by scripts).
    std::string currentFolder;
    std::string selectedFile;           // name of the selected file in the current folder, or empty
    std::vector<std::string> entries;   // folders (ending in "/") then files
    std::vector<std::string> filters;   // extensions such as ".wav"
    int filterIndex = 0;
    std::string caption;

    void SetSettings(Settings settings);
    void SetCaption(std::string text);
    void SetCaptionIcon(const eng::Sprite* icon);
    void SetFilters(std::vector<std::string> extensions, int selected);

    // The player's operations.
    void OpenEntry(std::string name);  // a folder entry opens it; a file entry selects it
    void Up();
    void NextFilter();
    void Confirm();
    void Dismiss();
    // Goes to the file's folder, picks the filter that shows it, selects it and confirms, as a player
    // would; false with the reason when the file is not listed there.
    bool Pick(const std::filesystem::path& file, std::string& why);

    // Where the window starts when the asked folder does not exist: the user's music folder, else
    // the home folder, else the working folder.
    static std::filesystem::path fallbackFolder();

private:
    void open(const std::filesystem::path& folder);
    void refresh();
    bool canLeave(const std::filesystem::path& to) const;
    void close();

    Settings settings_;
};

}  // namespace pkg
