// Linked into every test program over the book: each lookup in the entries'
// index first checks it against one built afresh, so a change of an entry's
// keys that the index does not hear of fails the test where it happens.

#include "accounting/Vorgang.h"

namespace {

const bool kIndexVerified = [] {
  CVorgangList::SetIndexVerification(true);
  return true;
}();

}  // namespace
