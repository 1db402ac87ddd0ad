6 1 1 winkel
neg
fehler
neg
1 1 winkel
null
fehler
null
1 1 winkel
pos
fehler
pos
1 1 winkelgeschw
neg
fehler
neg
1 1 winkelgeschw
null
fehler
null
1 1 winkelgeschw
pos
fehler
pos
