2 1 1 winkel
neg
kraft
links
1 1 winkel
pos
kraft
rechts
