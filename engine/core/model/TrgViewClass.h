// TrgViewClass.h: a class reference for objects placed on pages.
//
// The engine keeps classes of objects in its tables (the add-in registry) and creates objects
// from them without knowing their type (the object factory, the designer's tool buttons). A
// TrgViewClass stands for one such class: its stored class name ("TrgMemoView"), its base
// class, and its virtual constructor. Each kind has exactly one descriptor, reached through
// the kind's StaticClass(); two references name the same class when they are the same
// descriptor object.
//
//     const TrgViewClass& memo = TrgMemoView::StaticClass();
//     std::unique_ptr<TrgView> view = memo.Create();     // a new TrgMemoView
//     memo.InheritsFrom(TrgStretcheable::StaticClass()); // true
//
// Abstract classes (TrgView, TrgStretcheable, TrgControl, TrgNonVisualControl) have a
// descriptor without a constructor; Create() on them throws EngineError.
//
// Not here: the objects themselves (TrgView.h and the kinds' headers).
#pragma once

#include <memory>
#include <string_view>

namespace orvane {

class TrgView;

class TrgViewClass {
public:
    // The virtual constructor: a new object of the class, with the class's defaults.
    using CreateFunction = std::unique_ptr<TrgView> (*)();

    // `className` must outlive the descriptor (a string literal); `parent` is the base class's
    // descriptor or nullptr for the root; `create` is nullptr for an abstract class.
    constexpr TrgViewClass(std::string_view className, const TrgViewClass* parent,
                           CreateFunction create) noexcept
        : className_(className), parent_(parent), create_(create) {}
    TrgViewClass(const TrgViewClass&) = delete;
    TrgViewClass& operator=(const TrgViewClass&) = delete;

    // The name files store for the class, e.g. "TrgMemoView".
    std::string_view ClassName() const noexcept { return className_; }
    const TrgViewClass* Parent() const noexcept { return parent_; }
    bool IsAbstract() const noexcept { return create_ == nullptr; }

    // True when this class is `other` or derives from it.
    bool InheritsFrom(const TrgViewClass& other) const noexcept;

    // A new object of this class; throws EngineError for an abstract class. The object gets
    // no Id here (the object factory gives it one).
    std::unique_ptr<TrgView> Create() const;

private:
    std::string_view className_;
    const TrgViewClass* parent_;
    CreateFunction create_;
};

}  // namespace orvane
