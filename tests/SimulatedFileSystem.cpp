/*
 * Simulates a disk in memory, including what a power cut leaves of it. Each node holds its current
 * contents and names beside the durable ones; a changing call alters the current side and queues a
 * pending change, and a sync makes one node durable and takes its changes off the queue. Changing
 * calls first pass through Begin(), which numbers them as steps and can make a chosen one fail.
 * AfterPowerLoss() builds the disk found after a cut from one fate for each pending change, and
 * PowerLossOutcomes() supplies the sets of fates to try. The Lay functions set up a starting state
 * that is durable at once and counts no steps.
 */
#include "SimulatedFileSystem.h"

#include <QDir>
#include <cerrno>
#include <random>

// The root is node 0, where Find() starts each walk. Nodes are only added and never taken out, so
// an index held by a name, an open handle or a pending change stays valid.
SimulatedFileSystem::SimulatedFileSystem() {
    Node root;
    root.Kind = Type::Folder;
    nodes_.push_back(root);
}

// Walks the path one name at a time. If only the last name is missing, Node is -1 but Folder and
// Name are set, which tells the creating calls where the new entry belongs.
SimulatedFileSystem::Place SimulatedFileSystem::Find(const QString& path, bool followLink, int depth) const {
    // Links that point at each other would recurse for ever; past this depth the path counts as
    // not found.
    if (depth > 8) return {};
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    Place place{-1, QString(), 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A missing entry or a plain file in the middle of a path ends the search without a folder
        // to create in.
        if (place.Node < 0 || nodes_[size_t(place.Node)].Kind != Type::Folder) return {};
        place.Folder = place.Node;
        place.Name = parts[i];
        const auto& names = nodes_[size_t(place.Folder)].Names;
        const auto it = names.find(place.Name);
        place.Node = it == names.end() ? -1 : it->second;
        const bool last = i + 1 == parts.size();
        // A link in the middle of a path is followed regardless; one at the end only on request.
        // Just Node changes, so Folder and Name still describe the link's own place. The target is
        // looked up from the root.
        if (place.Node >= 0 && nodes_[size_t(place.Node)].Kind == Type::Link && (!last || followLink))
            place.Node = Find(nodes_[size_t(place.Node)].Target, true, depth + 1).Node;
    }
    return place;
}

// An entry that already exists is overwritten under its old index, so other names for the same
// node see the new contents.
int SimulatedFileSystem::Lay(const QString& path, Node node) {
    const Place place = Find(path, false);
    Q_ASSERT(place.Folder >= 0);
    int id = place.Node;
    if (id < 0) {
        id = int(nodes_.size());
        nodes_.push_back(node);
    } else {
        nodes_[size_t(id)] = node;
    }
    // Taken only now, because the push_back above may move the nodes and leave an earlier
    // reference dangling.
    Node& folder = nodes_[size_t(place.Folder)];
    folder.Names[place.Name] = folder.DurableNames[place.Name] = id;
    return id;
}

void SimulatedFileSystem::LayFolder(const QString& path) {
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += QLatin1Char('/') + part;
        // Links are followed here, so a link to an existing folder is accepted as that part of the
        // path and not replaced.
        if (Find(at).Node >= 0) continue;
        Node folder;
        folder.Kind = Type::Folder;
        Lay(at, folder);
    }
}

void SimulatedFileSystem::LayFile(const QString& path, const QByteArray& bytes, uint mode) {
    LayFolder(path.left(path.lastIndexOf(QLatin1Char('/'))));
    Node file;
    file.Mode = mode;
    // Both copies are filled, so a file laid this way survives a power cut without a sync.
    file.Data = file.DurableData = bytes;
    Lay(path, file);
}

void SimulatedFileSystem::LayLink(const QString& path, const QString& target) {
    Node link;
    link.Kind = Type::Link;
    link.Target = target;
    Lay(path, link);
}

void SimulatedFileSystem::LayPipe(const QString& path) {
    Node pipe;
    pipe.Kind = Type::Pipe;
    Lay(path, pipe);
}

// Callers run this before they touch anything, so a step that fails here leaves contents and names
// as they were; Close() alone still lets go of its handle. Steps count from 1, and failed ones
// count too.
int SimulatedFileSystem::Begin(const QString& what) {
    ++steps_;
    log_ << what;
    // Once the power has failed, this step and all later ones fail. Zero means no power cut is
    // planned.
    if (powerFailsAt_ > 0 && steps_ >= powerFailsAt_) return EIO;
    const auto failure = failures_.find(steps_);
    return failure == failures_.end() ? 0 : failure->second;
}

// A negative node means that the name goes. All pairs form a single change, so a power cut keeps
// or loses a rename as a whole and never leaves it half done.
void SimulatedFileSystem::ChangeNames(int folder, std::vector<std::pair<QString, int>> names, const QString& what) {
    auto& current = nodes_[size_t(folder)].Names;
    for (const auto& [name, node] : names) {
        if (node < 0) current.erase(name);
        else current[name] = node;
    }
    Change change;
    change.Node = folder;
    change.Names = std::move(names);
    change.What = what;
    pending_.push_back(std::move(change));
}

// Looking at the disk is not a step: it neither counts nor can be made to fail, and the same goes
// for Names() and Read().
FileSystem::Entry SimulatedFileSystem::Stat(const QString& path, bool followLink) {
    const Place place = Find(path, followLink);
    if (place.Node < 0) return {};
    const Node& node = nodes_[size_t(place.Node)];
    Entry e;
    e.Type = node.Kind == Type::File     ? Kind::File
             : node.Kind == Type::Folder ? Kind::Folder
             : node.Kind == Type::Link   ? Kind::Link
                                         : Kind::Other;
    e.Size = node.Data.size();
    e.Mode = node.Mode;
    return e;
}

QStringList SimulatedFileSystem::Names(const QString& folder) {
    QStringList names;
    const Place place = Find(folder);
    if (place.Node < 0 || nodes_[size_t(place.Node)].Kind != Type::Folder) return names;
    for (const auto& entry : nodes_[size_t(place.Node)].Names) names << entry.first;
    return names;
}

int SimulatedFileSystem::Read(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    bytes.clear();
    const Place place = Find(path);
    if (place.Node < 0) return ENOENT;
    const Node& node = nodes_[size_t(place.Node)];
    // Pipes and folders get the same error, since only plain files have bytes to read.
    if (node.Kind != Type::File) return EISDIR;
    bytes = node.Data.left(maxBytes);
    return 0;
}

int SimulatedFileSystem::MakeFolder(const QString& path) {
    const QString what = QStringLiteral("make folder ") + path;
    if (const int err = Begin(what)) return err;
    const Place place = Find(path, false);
    if (place.Folder < 0) return ENOENT;
    if (place.Node >= 0) return EEXIST;
    Node folder;
    folder.Kind = Type::Folder;
    folder.Mode = 0700;
    // The node is added before its name is recorded, so its index is the last one. Until the
    // parent folder is synced, the name is only pending.
    nodes_.push_back(folder);
    ChangeNames(place.Folder, {{place.Name, int(nodes_.size()) - 1}}, what);
    return 0;
}

int SimulatedFileSystem::CreateNew(const QString& path, int mode, Handle& file) {
    file = -1;
    const QString what = QStringLiteral("create ") + path;
    if (const int err = Begin(what)) return err;
    // The last link is not followed, so a link already at this path, even one with no target,
    // counts as existing and is not written through.
    const Place place = Find(path, false);
    if (place.Folder < 0) return ENOENT;
    if (place.Node >= 0) return EEXIST;
    Node node;
    node.Mode = mode == kUsualMode ? 0644 : uint(mode);
    nodes_.push_back(node);
    ChangeNames(place.Folder, {{place.Name, int(nodes_.size()) - 1}}, what);
    file = nextHandle_++;
    open_[file] = int(nodes_.size()) - 1;
    return 0;
}

int SimulatedFileSystem::Append(Handle file, const QByteArray& bytes) {
    const auto it = open_.find(file);
    const QString what = QStringLiteral("write %1 bytes").arg(bytes.size());
    if (const int err = Begin(what)) return err;
    if (it == open_.end()) return EBADF;
    Node& node = nodes_[size_t(it->second)];
    Change change;
    change.Node = it->second;
    // The position is the length before this write: after 10 bytes, a write of 5 is recorded at
    // offset 10. AfterPowerLoss() needs it when an earlier write is lost.
    change.Offset = node.Data.size();
    change.Bytes = bytes;
    change.What = what;
    pending_.push_back(change);
    node.Data += bytes;
    return 0;
}

int SimulatedFileSystem::Sync(Handle file) {
    const auto it = open_.find(file);
    if (const int err = Begin(QStringLiteral("sync file"))) return err;
    if (it == open_.end()) return EBADF;
    Node& node = nodes_[size_t(it->second)];
    // Only the bytes become durable. The file's name still depends on SyncFolder(), so a new file
    // synced only here can vanish in a power cut.
    node.DurableData = node.Data;
    std::erase_if(pending_, [&](const Change& c) { return c.IsWrite() && c.Node == it->second; });
    return 0;
}

int SimulatedFileSystem::Close(Handle file) {
    const int err = Begin(QStringLiteral("close"));
    // The handle goes even when the step fails. Closing makes nothing durable, and writes that
    // were not synced stay pending.
    const bool wasOpen = open_.erase(file) > 0;
    if (err) return err;
    return wasOpen ? 0 : EBADF;
}

int SimulatedFileSystem::Rename(const QString& from, const QString& to) {
    const QString what = QStringLiteral("rename %1 %2").arg(from, to);
    if (const int err = Begin(what)) return err;
    const Place source = Find(from, false), target = Find(to, false);
    if (source.Node < 0) return ENOENT;
    // Both names must lie in the same folder, because one change records the names of one folder
    // only.
    if (target.Folder != source.Folder) return EXDEV;
    if (target.Node >= 0 && nodes_[size_t(target.Node)].Kind == Type::Folder) return EISDIR;
    if (source.Name == target.Name) return 0;
    // Giving the new name to the source node replaces a file that had it. The replaced node stays
    // in the list, so a power cut that loses this change still finds the old file under its name.
    ChangeNames(source.Folder, {{target.Name, source.Node}, {source.Name, -1}}, what);
    return 0;
}

int SimulatedFileSystem::Remove(const QString& path) {
    const QString what = QStringLiteral("remove ") + path;
    if (const int err = Begin(what)) return err;
    const Place place = Find(path, false);
    if (place.Node < 0) return ENOENT;
    if (nodes_[size_t(place.Node)].Kind == Type::Folder) return EISDIR;
    // Only the name goes. A handle still open on the file keeps working, and the file returns if
    // this change is lost.
    ChangeNames(place.Folder, {{place.Name, -1}}, what);
    return 0;
}

int SimulatedFileSystem::SyncFolder(const QString& folder) {
    if (const int err = Begin(QStringLiteral("sync folder ") + folder)) return err;
    const Place place = Find(folder);
    if (place.Node < 0 || nodes_[size_t(place.Node)].Kind != Type::Folder) return ENOENT;
    Node& node = nodes_[size_t(place.Node)];
    // Covers the names directly in this folder, not those in its subfolders and not the bytes of
    // its files.
    node.DurableNames = node.Names;
    std::erase_if(pending_, [&](const Change& c) { return !c.IsWrite() && c.Node == place.Node; });
    return 0;
}

int SimulatedFileSystem::LockFolder(const QString& folder, Handle& lock) {
    lock = -1;
    const Place place = Find(folder);
    if (place.Node < 0 || nodes_[size_t(place.Node)].Kind != Type::Folder) return ENOENT;
    // Locks are compared by cleaned path, so "/a/" and "/a" exclude each other.
    const QString clean = QDir::cleanPath(folder);
    for (const auto& held : locks_)
        if (held.second == clean) return EWOULDBLOCK;
    lock = nextHandle_++;
    locks_[lock] = clean;
    return 0;
}

void SimulatedFileSystem::Unlock(Handle lock) { locks_.erase(lock); }

// Listed in the order the changes were made; entry i here belongs to fates[i] in AfterPowerLoss().
std::vector<SimulatedFileSystem::PendingChange> SimulatedFileSystem::Pending() const {
    std::vector<PendingChange> pending;
    for (const Change& c : pending_) pending.push_back({c.IsWrite(), c.What});
    return pending;
}

SimulatedFileSystem SimulatedFileSystem::AfterPowerLoss(const std::vector<Fate>& fates) const {
    Q_ASSERT(fates.size() == pending_.size());
    // A fresh object, so open handles, locks, the step count and planned failures do not carry
    // over, as after a restart.
    SimulatedFileSystem after;
    after.nodes_ = nodes_;
    for (Node& node : after.nodes_) {
        node.Data = node.DurableData;
        node.Names = node.DurableNames;
    }
    // Replayed in their original order, so when two kept changes touch the same name the later one
    // wins.
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (fates[i] == Fate::Dropped) continue;
        const Change& c = pending_[i];
        Node& node = after.nodes_[size_t(c.Node)];
        if (c.IsWrite()) {
            // A torn write keeps its first half, rounded down: 2 of 5 bytes.
            const QByteArray bytes = fates[i] == Fate::Torn ? c.Bytes.left(c.Bytes.size() / 2) : c.Bytes;
            // An earlier write may be lost while a later one is kept. If 10 bytes are dropped and
            // the next 5 kept, the file gets 10 zero bytes and then the 5, so its length is 15.
            if (node.Data.size() < c.Offset) node.Data.resize(c.Offset, '\0');
            node.Data.replace(c.Offset, std::min<qsizetype>(bytes.size(), node.Data.size() - c.Offset), bytes);
        } else {
            for (const auto& [name, target] : c.Names) {
                if (target < 0) node.Names.erase(name);
                else node.Names[name] = target;
            }
        }
    }
    // What survived is now simply the disk's contents, with nothing pending, so a second power cut
    // would change nothing.
    for (Node& node : after.nodes_) {
        node.DurableData = node.Data;
        node.DurableNames = node.Names;
    }
    return after;
}

std::map<QString, QByteArray> SimulatedFileSystem::FilesBelow(const QString& folder) const {
    std::map<QString, QByteArray> files;
    // Folders are walked but get no entry of their own, so empty ones do not show. Links are
    // listed and not followed, which keeps the walk from going round in circles.
    const std::function<void(int, const QString&)> walk = [&](int id, const QString& path) {
        for (const auto& [name, child] : nodes_[size_t(id)].Names) {
            const Node& node = nodes_[size_t(child)];
            const QString at = path + QLatin1Char('/') + name;
            switch (node.Kind) {
                case Type::Folder: walk(child, at); break;
                case Type::File: files[at] = "file " + QByteArray::number(node.Mode, 8) + ": " + node.Data; break;
                case Type::Link: files[at] = "link to " + node.Target.toUtf8(); break;
                case Type::Pipe: files[at] = "pipe"; break;
            }
        }
    };
    const Place place = Find(folder);
    const QString clean = QDir::cleanPath(folder);
    // The root passes an empty prefix, so that its entries read "/a" and not "//a".
    if (place.Node >= 0 && nodes_[size_t(place.Node)].Kind == Type::Folder) walk(place.Node, clean == QStringLiteral("/") ? QString() : clean);
    return files;
}

std::string Listing(const std::map<QString, QByteArray>& files) {
    std::string text;
    for (const auto& [path, description] : files) {
        // The cut at 40 bytes comes before the encoding, so the printed text can be longer. The
        // size in brackets covers the whole description, including its "file 644: " part.
        const QByteArray shown = description.left(40).toPercentEncoding(" :/.[]=");
        text += "    " + path.toStdString() + "  " + shown.toStdString() + (description.size() > 40 ? "..." : "") + " (" +
                std::to_string(description.size()) + ")\n";
    }
    return text;
}

std::vector<std::vector<SimulatedFileSystem::Fate>> PowerLossOutcomes(
    const std::vector<SimulatedFileSystem::PendingChange>& pending, size_t limit, unsigned seed) {
    using Fate = SimulatedFileSystem::Fate;
    // A write can be dropped, kept or torn; a change of names can only be dropped or kept. The
    // digits are cast straight to Fate, so its numbering has to match these ranges.
    auto choices = [](const SimulatedFileSystem::PendingChange& c) { return c.IsWrite ? 3u : 2u; };
    // A double, because the product grows too fast for an integer: 64 name changes already give 2
    // to the power of 64.
    double total = 1;
    for (const auto& c : pending) total *= choices(c);
    std::vector<std::vector<Fate>> outcomes;
    if (total <= double(limit)) {
        // Counts through all combinations like an odometer with a base for each digit. One write
        // and one name change give 3 x 2 = 6 outcomes; with nothing pending there is one, the
        // empty one.
        std::vector<unsigned> digit(pending.size(), 0);
        for (;;) {
            std::vector<Fate> fates;
            for (unsigned d : digit) fates.push_back(Fate(d));
            outcomes.push_back(fates);
            // Adds one to the first digit; a digit that reaches its base goes back to 0 and
            // carries into the next.
            size_t i = 0;
            while (i < digit.size() && ++digit[i] == choices(pending[i])) digit[i++] = 0;
            // The carry ran past the last digit, so every combination has been produced.
            if (i == digit.size()) break;
        }
        return outcomes;
    }
    // The same seed gives the same sample, so a failing outcome can be produced again.
    std::mt19937 random(seed);
    // Everything lost and everything kept are put in first, whatever the random draws bring. The
    // draws after them may repeat an outcome.
    outcomes.push_back(std::vector<Fate>(pending.size(), Fate::Dropped));
    outcomes.push_back(std::vector<Fate>(pending.size(), Fate::Kept));
    while (outcomes.size() < limit) {
        std::vector<Fate> fates;
        for (const auto& c : pending) fates.push_back(Fate(random() % choices(c)));
        outcomes.push_back(fates);
    }
    return outcomes;
}
