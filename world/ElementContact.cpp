/*
 * Moves both weak references into the pair without locking either.
 */
#include "world/ElementContact.h"

#include <utility>

ElementContact::ElementContact(std::weak_ptr<Element> first_, std::weak_ptr<Element> second_)
    : first(std::move(first_)), second(std::move(second_)) {}
