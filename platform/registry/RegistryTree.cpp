// The in-memory key tree of one hive: nodes found by case-insensitive name, values kept beside
// them, and the hive's limits checked on every change.
#include "platform/registry/RegistryTree.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryLimits.h"
#include "platform/registry/RegistryNames_p.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace orvane::registry {

using detail::NameLess;

// Holds one hive as a tree of Node objects owned through unique_ptr from root_, which every
// constructor, move and clear leaves non-null. Every path goes through splitKeyPath before a
// lookup, so a malformed path throws std::invalid_argument from reads as well as from writes.
// createNode is where keys are added and keyCount_ grows; deleteKey and clear shrink it, so it
// equals the number of nodes below the root. The value setters check name and data before creating
// any key, and the typed readers all go through findValue.
struct RegistryTree::Node {
    // Map keys are the names in the case they were created with; the comparator ignores case.
    std::map<std::string, RegistryValue, NameLess> values;
    std::map<std::string, std::unique_ptr<Node>, NameLess> subkeys;

    // Deep copy: each child is cloned recursively, so a copied tree shares no node with its
    // source.
    std::unique_ptr<Node> clone() const {
        auto copy = std::make_unique<Node>();
        copy->values = values;
        for (const auto& [name, child] : subkeys) copy->subkeys.emplace(name, child->clone());
        return copy;
    }

    // Counts every descendant but not the node itself: a key with two children, one of which has a
    // child, gives 3.
    std::size_t countKeysBelow() const {
        std::size_t count = subkeys.size();
        for (const auto& entry : subkeys) count += entry.second->countKeysBelow();
        return count;
    }
};

namespace {

// Builds text such as "value 'Size' of key 'A\B'", or "default value of key ..." for the empty
// name.
std::string describeValue(std::string_view keyPath, std::string_view valueName) {
    std::string text =
        valueName.empty() ? std::string("default value") : "value '" + std::string(valueName) + "'";
    text += " of key '";
    text += keyPath;
    text += "'";
    return text;
}

}  // namespace

RegistryTree::RegistryTree() : root_(std::make_unique<Node>()) {}
RegistryTree::~RegistryTree() = default;

// keyCount_ is copied with the nodes, so the count matches the cloned tree.
RegistryTree::RegistryTree(const RegistryTree& other)
    : root_(other.root_->clone()), keyCount_(other.keyCount_) {}

RegistryTree& RegistryTree::operator=(const RegistryTree& other) {
    if (this != &other) {
        root_ = other.root_->clone();
        keyCount_ = other.keyCount_;
    }
    return *this;
}

// A moved-from tree is left empty and usable.
RegistryTree::RegistryTree(RegistryTree&& other) noexcept
    : root_(std::exchange(other.root_, std::make_unique<Node>())),
      keyCount_(std::exchange(other.keyCount_, 0)) {}

// The source gets a fresh empty root rather than null, so it stays usable.
RegistryTree& RegistryTree::operator=(RegistryTree&& other) noexcept {
    if (this != &other) {
        root_ = std::exchange(other.root_, std::make_unique<Node>());
        keyCount_ = std::exchange(other.keyCount_, 0);
    }
    return *this;
}

// The empty path returns the root; the first name not found returns nullptr.
const RegistryTree::Node* RegistryTree::findNode(std::string_view keyPath) const {
    const Node* node = root_.get();
    for (std::string_view name : detail::splitKeyPath(keyPath)) {
        const auto found = node->subkeys.find(name);
        if (found == node->subkeys.end()) return nullptr;
        node = found->second.get();
    }
    return node;
}

RegistryTree::Node* RegistryTree::findNode(std::string_view keyPath) {
    return const_cast<Node*>(std::as_const(*this).findNode(keyPath));
}

RegistryTree::Node& RegistryTree::createNode(std::string_view keyPath) {
    const std::vector<std::string_view> names = detail::splitKeyPath(keyPath);
    // Count the keys still missing first, so that a path over the limit creates nothing.
    std::size_t missing = 0;
    {
        const Node* node = root_.get();
        // With A existing and the path A\B\C, B is missing at depth 1, so missing is 2 and the
        // limit check compares keyCount_ + 2 before anything is emplaced.
        for (std::size_t depth = 0; depth < names.size(); ++depth) {
            const auto found = node->subkeys.find(names[depth]);
            if (found == node->subkeys.end()) {
                missing = names.size() - depth;
                break;
            }
            node = found->second.get();
        }
    }
    if (keyCount_ + missing > limits::kMaxKeyCount) {
        throw RegistryError("cannot create key '" + std::string(keyPath) +
                            "': a hive holds at most " + std::to_string(limits::kMaxKeyCount) +
                            " keys");
    }
    Node* node = root_.get();
    for (std::string_view name : names) {
        auto found = node->subkeys.find(name);
        if (found == node->subkeys.end()) {
            // A new key keeps the case given here; a key found ignoring case keeps the case it
            // already has.
            found = node->subkeys.emplace(std::string(name), std::make_unique<Node>()).first;
            ++keyCount_;
        }
        node = found->second.get();
    }
    return *node;
}

bool RegistryTree::keyExists(std::string_view keyPath) const {
    return findNode(keyPath) != nullptr;
}

void RegistryTree::createKey(std::string_view keyPath) { createNode(keyPath); }

// Walks to the parent without creating anything, so a missing parent returns false.
bool RegistryTree::deleteKey(std::string_view keyPath) {
    std::vector<std::string_view> names = detail::splitKeyPath(keyPath);
    if (names.empty()) throw std::invalid_argument("the hive root cannot be deleted");
    const std::string_view last = names.back();
    names.pop_back();
    Node* parent = root_.get();
    for (std::string_view name : names) {
        const auto found = parent->subkeys.find(name);
        if (found == parent->subkeys.end()) return false;
        parent = found->second.get();
    }
    const auto victim = parent->subkeys.find(last);
    if (victim == parent->subkeys.end()) return false;
    // The victim and all its descendants are subtracted before erase destroys the subtree; a
    // victim with three keys below it takes 4 off.
    keyCount_ -= 1 + victim->second->countKeysBelow();
    parent->subkeys.erase(victim);
    return true;
}

std::vector<std::string> RegistryTree::subkeyNames(std::string_view keyPath) const {
    std::vector<std::string> names;
    // A missing key gives an empty list, the same as a key with no subkeys.
    if (const Node* node = findNode(keyPath)) {
        names.reserve(node->subkeys.size());
        for (const auto& entry : node->subkeys) names.push_back(entry.first);
    }
    return names;
}

// Values are checked too, because keyCount_ leaves out the root and the root can hold values.
bool RegistryTree::empty() const noexcept {
    return root_->subkeys.empty() && root_->values.empty();
}

void RegistryTree::clear() {
    root_ = std::make_unique<Node>();
    keyCount_ = 0;
}

std::vector<std::string> RegistryTree::valueNames(std::string_view keyPath) const {
    std::vector<std::string> names;
    if (const Node* node = findNode(keyPath)) {
        names.reserve(node->values.size());
        for (const auto& entry : node->values) names.push_back(entry.first);
    }
    return names;
}

const RegistryValue* RegistryTree::findValue(std::string_view keyPath,
                                             std::string_view valueName) const {
    // The name is checked even when the key is missing, so a bad name throws instead of finding
    // nothing.
    detail::checkValueName(valueName);
    const Node* node = findNode(keyPath);
    if (node == nullptr) return nullptr;
    const auto found = node->values.find(valueName);
    return found == node->values.end() ? nullptr : &found->second;
}

void RegistryTree::setValue(std::string_view keyPath, std::string_view valueName,
                            RegistryValue value) {
    // Both checks run before createNode, so a rejected name or string creates no key.
    detail::checkValueName(valueName);
    if (value.isString()) detail::checkStringData(value.asString());
    Node& node = createNode(keyPath);
    const auto found = node.values.find(valueName);
    if (found != node.values.end()) {
        // Assigning to the mapped value leaves the map key unchanged: setting "size" over "Size"
        // keeps "Size".
        found->second = std::move(value);
    } else {
        node.values.emplace(std::string(valueName), std::move(value));
    }
}

// Only the value goes; its key stays even when it becomes empty.
bool RegistryTree::deleteValue(std::string_view keyPath, std::string_view valueName) {
    detail::checkValueName(valueName);
    Node* node = findNode(keyPath);
    if (node == nullptr) return false;
    const auto found = node->values.find(valueName);
    if (found == node->values.end()) return false;
    node->values.erase(found);
    return true;
}

std::optional<std::string> RegistryTree::readString(std::string_view keyPath,
                                                    std::string_view valueName) const {
    const RegistryValue* value = findValue(keyPath, valueName);
    if (value == nullptr) return std::nullopt;
    if (!value->isString()) {
        throw RegistryError(describeValue(keyPath, valueName) + " is a dword, not a string");
    }
    return value->asString();
}

// A type mismatch gives the fallback, but a malformed path or name still throws from findValue.
std::string RegistryTree::readString(std::string_view keyPath, std::string_view valueName,
                                     std::string_view fallback) const {
    const RegistryValue* value = findValue(keyPath, valueName);
    if (value == nullptr || !value->isString()) return std::string(fallback);
    return value->asString();
}

std::optional<std::int32_t> RegistryTree::readInteger(std::string_view keyPath,
                                                      std::string_view valueName) const {
    const RegistryValue* value = findValue(keyPath, valueName);
    if (value == nullptr) return std::nullopt;
    if (!value->isDword()) {
        throw RegistryError(describeValue(keyPath, valueName) + " is a string, not a dword");
    }
    return value->asInteger();
}

std::int32_t RegistryTree::readInteger(std::string_view keyPath, std::string_view valueName,
                                       std::int32_t fallback) const {
    const RegistryValue* value = findValue(keyPath, valueName);
    if (value == nullptr || !value->isDword()) return fallback;
    return value->asInteger();
}

void RegistryTree::writeString(std::string_view keyPath, std::string_view valueName,
                               std::string_view text) {
    setValue(keyPath, valueName, RegistryValue::fromString(std::string(text)));
}

void RegistryTree::writeInteger(std::string_view keyPath, std::string_view valueName,
                                std::int32_t number) {
    setValue(keyPath, valueName, RegistryValue::fromInteger(number));
}

}  // namespace orvane::registry
