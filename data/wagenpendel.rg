12 1 1 position
neg
kraft
neg
1 1 position
null
kraft
null
1 1 position
pos
kraft
pos
1 1 geschwindigkeit
neg
kraft
neg
1 1 geschwindigkeit
null
kraft
null
1 1 geschwindigkeit
pos
kraft
pos
1 1 winkel
neg
kraft
neg
1 1 winkel
null
kraft
null
1 1 winkel
pos
kraft
pos
1 1 winkelgeschw
neg
kraft
neg
1 1 winkelgeschw
null
kraft
null
1 1 winkelgeschw
pos
kraft
pos
