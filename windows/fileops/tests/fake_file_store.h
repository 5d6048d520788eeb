// A file system in memory for the operations' tests, with the failures the
// real one has: read-only files refuse deletion and overwriting, held files
// refuse both, a full volume truncates (and may say it did not), a
// directory may go away, and one file may be reached by two paths.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "windows/fileops/file_store.h"
#include "windows/fileops/question_window.h"
#include "core/program_globals.h"

namespace fileops_test {

class FakeFileStore : public fileops::FileStore {
public:
    struct File {
        std::string Contents;
        uint32_t Attributes = 0x20;
    };

    void AddDirectory(const std::string& path) { directories_.insert(Key(path)); }
    void DropDirectory(const std::string& path) {
        directories_.erase(Key(path));
        const std::string prefix = Key(path) + "\\";
        for (auto it = files_.begin(); it != files_.end();)
            it = it->first.compare(0, prefix.size(), prefix) == 0 ? files_.erase(it) : std::next(it);
    }
    void Put(const std::string& path, const std::string& contents, uint32_t attributes = 0x20) {
        files_[Key(path)] = File{contents, attributes};
        names_[Key(path)] = path;
    }
    // A file whose own name the code page cannot spell, put under its short path.
    void PutUnspelt(const std::string& shortPath, const std::string& ownName, const std::string& contents) {
        Put(shortPath, contents);
        ownNames_[Key(shortPath)] = ownName;
    }
    std::string OwnName(const std::string& path) const {
        auto it = ownNames_.find(Key(path));
        return it == ownNames_.end() ? std::string() : it->second;
    }
    void Remove(const std::string& path) { files_.erase(Key(path)); }
    bool Has(const std::string& path) const { return files_.count(Key(path)) != 0; }
    const File& At(const std::string& path) const { return files_.at(Key(path)); }
    // The names of a directory's files, as put, in the list's order.
    std::vector<std::string> Names(const std::string& directory) const {
        std::vector<std::string> out;
        const std::string prefix = Key(directory) + "\\";
        for (const auto& [key, file] : files_) {
            if (key.compare(0, prefix.size(), prefix) != 0 || key.find('\\', prefix.size()) != std::string::npos)
                continue;
            const std::string& full = names_.at(key);
            out.push_back(full.substr(full.rfind('\\') + 1));
        }
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return rt::UCase(a) < rt::UCase(b);
        });
        return out;
    }

    // Another route to a directory (a second drive letter, a short name).
    void AddAlias(const std::string& alias, const std::string& directory) { aliases_[Key(alias)] = Key(directory); }
    // Files held open by another program: neither deleted nor overwritten.
    std::set<std::string> Held;
    // Bytes the target volume still takes; a copy past it is cut short.
    std::optional<size_t> SpaceLeft;
    // A full volume that the system does not tell about: the cut copy is reported done.
    bool CutCopyReportedDone = false;
    // Attributes that cannot be written.
    bool AttributesRefused = false;
    // Runs before every copy (a directory vanishing in the middle of a run).
    std::function<void(const std::string& from, const std::string& to)> BeforeCopy;

    int copies = 0, deletes = 0;

    std::optional<uint32_t> Attributes(const std::string& path) override {
        const std::string key = Resolve(path);
        if (auto it = files_.find(key); it != files_.end()) return it->second.Attributes;
        if (directories_.count(key)) return 0x10;
        return std::nullopt;
    }
    bool SetAttributes(const std::string& path, uint32_t attributes) override {
        auto it = files_.find(Resolve(path));
        if (it == files_.end() || AttributesRefused) return false;
        it->second.Attributes = attributes;
        return true;
    }
    int Delete(const std::string& path) override {
        ++deletes;
        const std::string key = Resolve(path);
        auto it = files_.find(key);
        if (it == files_.end()) return directories_.count(Parent(key)) ? 53 : 76;
        if ((it->second.Attributes & fileops::kReadOnly) || IsHeld(key)) return 75;
        files_.erase(it);
        return 0;
    }
    bool Copy(const std::string& from, const std::string& to, bool failIfExists) override {
        ++copies;
        if (BeforeCopy) BeforeCopy(from, to);
        const std::string source = Resolve(from), target = Resolve(to);
        auto s = files_.find(source);
        if (s == files_.end() || !directories_.count(Parent(target))) return false;
        if (auto t = files_.find(target); t != files_.end()) {
            if (failIfExists || (t->second.Attributes & fileops::kReadOnly) || IsHeld(target)) return false;
            if (source == target) return false;
        }
        File copy = s->second;
        names_[target] = to;
        if (SpaceLeft && copy.Contents.size() > *SpaceLeft) {
            copy.Contents.resize(*SpaceLeft);
            files_[target] = copy;
            return CutCopyReportedDone;
        }
        files_[target] = copy;
        return true;
    }
    bool SameFile(const std::string& a, const std::string& b) override {
        const std::string ka = Resolve(a), kb = Resolve(b);
        return ka == kb && (files_.count(ka) || directories_.count(ka));
    }
    bool CopyMatches(const std::string& source, const std::string& target) override {
        auto s = files_.find(Resolve(source)), t = files_.find(Resolve(target));
        return s != files_.end() && t != files_.end() && s->second.Contents == t->second.Contents;
    }

    std::optional<std::string> Namesake(const std::string& source, const std::string& directory) override {
        const std::string own = OwnName(Resolve(source));
        const std::string prefix = Key(directory) + "\\";
        for (const auto& [key, name] : ownNames_)
            if (name == own && files_.count(key) && key.compare(0, prefix.size(), prefix) == 0 &&
                key.find('\\', prefix.size()) == std::string::npos)
                return names_.at(key);
        return std::nullopt;
    }
    bool CopyToNamesake(const std::string& source, const std::string& directory, bool failIfExists) override {
        std::optional<std::string> existing = Namesake(source, directory);
        const std::string target = existing ? *existing : directory + source.substr(source.rfind('\\'));
        const std::string own = OwnName(Resolve(source));
        bool done = Copy(source, target, failIfExists);
        if (Has(target)) ownNames_[Key(target)] = own;
        return done;
    }

private:
    static std::string Key(const std::string& path) { return rt::UCase(path); }
    static std::string Parent(const std::string& key) {
        size_t slash = key.rfind('\\');
        std::string parent = slash == std::string::npos ? std::string() : key.substr(0, slash);
        return parent.size() == 2 ? parent + "\\" : parent;
    }
    std::string Resolve(const std::string& path) const {
        std::string key = Key(path);
        for (const auto& [alias, directory] : aliases_) {
            if (key == alias) return directory;
            if (key.compare(0, alias.size() + 1, alias + "\\") == 0) return directory + key.substr(alias.size());
        }
        return key;
    }
    bool IsHeld(const std::string& key) const {
        for (const std::string& held : Held)
            if (Key(held) == key) return true;
        return false;
    }

    std::map<std::string, File> files_;
    std::map<std::string, std::string> names_;
    std::set<std::string> directories_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::string> ownNames_;
};

// The question window, answered as scripted: an answer of -1 closes it without a button.
class ScriptedQuestion : public fileops::QuestionWindow {
public:
    std::vector<int> Answers;
    struct Asked {
        std::string Caption, Label;
    };
    std::vector<Asked> asked;
    void ShowModal(const std::string& caption, const std::string& label) override {
        asked.push_back({caption, label});
        int answer = asked.size() <= Answers.size() ? Answers[asked.size() - 1] : fileops::kAnswerCancel;
        if (answer >= 0) core::YesNoAllAnswer = static_cast<int16_t>(answer);
    }
};

// Every message box shown, answered as scripted (OK by default).
class RecordedBoxes {
public:
    struct Box {
        std::string Text;
        int Style;
        std::string Title;
    };
    std::vector<Box> boxes;
    std::vector<int> Answers;

    RecordedBoxes() {
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            return boxes.size() <= Answers.size() ? Answers[boxes.size() - 1] : rt::vbOK;
        });
    }
    ~RecordedBoxes() { rt::SetMsgBoxHandler(nullptr); }
};

}  // namespace fileops_test
