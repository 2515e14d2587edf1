#pragma once
// Rome's bases: its gladiators, soldiers, citizens and lion, each with a
// stand and a walk look; the ballista, which never turns by itself and shows
// a fire look when it shoots; the ballista's bolt, a picture that flies for
// 6 s; and the grapes and olives, static eatable fruit.
class ElementEntityDefs;

void addRomeBaseRows(ElementEntityDefs& table);
