#pragma once
// One touching pair queued during a physics step, held by weak references so
// that a queued pair never keeps an element alive.
#include <memory>

class Element;

class ElementContact {
public:
    ElementContact(std::weak_ptr<Element> first, std::weak_ptr<Element> second);

    std::weak_ptr<Element> first;
    std::weak_ptr<Element> second;
};
